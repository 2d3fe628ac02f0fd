// The invoice header editor under pasted text from outside. Its fields have no limit of their own;
// a line edit takes at most 32767 UTF-16 units, and that cap must never leave half a character.
#include "input_fixture.h"

#include "store/database.h"
#include "store/invoices.h"
#include "ui/invoices/invoice_panel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUtf8StringView>

using namespace korvana;
using korvana::test::hostileTexts;
using korvana::test::InputTest;
using korvana::test::paste;
using korvana::test::shownText;
using korvana::test::tenMegabytes;

namespace {

constexpr qsizetype kCap = 32767;

// The text fields and the column each is saved to; the number field comes on its own.
const struct {
    const char* name;
    // A pointer to member lets one loop fill a field of one row and compare it with the same field
    // of another. Widget and member names can differ, as txtWeb and WebD do, so neither is derived
    // from the other.
    QString InvoiceRow::*column;
    const char* sqlColumn;
} kFields[] = {
    {"txtZpusobPlatby", &InvoiceRow::ZpusobPlatby, "ZpusobPlatby"},
    {"txtFirmaO", &InvoiceRow::FirmaO, "FirmaO"},
    {"txtUliceO", &InvoiceRow::UliceO, "UliceO"},
    {"txtPSCO", &InvoiceRow::PSCO, "PSCO"},
    {"txtOkresO", &InvoiceRow::OkresO, "OkresO"},
    {"txtICOO", &InvoiceRow::ICOO, "ICOO"},
    {"txtDICO", &InvoiceRow::DICO, "DICO"},
    {"txtFirmaD", &InvoiceRow::FirmaD, "FirmaD"},
    {"txtUliceD", &InvoiceRow::UliceD, "UliceD"},
    {"txtPSCD", &InvoiceRow::PSCD, "PSCD"},
    {"txtOkresD", &InvoiceRow::OkresD, "OkresD"},
    {"txtICOD", &InvoiceRow::ICOD, "ICOD"},
    {"txtDICD", &InvoiceRow::DICD, "DICD"},
    {"txtTel1D", &InvoiceRow::Tel1D, "Tel1D"},
    {"txtFaxD", &InvoiceRow::FaxD, "FaxD"},
    {"txtBankaD", &InvoiceRow::BankaD, "BankaD"},
    {"txtCisloUctuD", &InvoiceRow::CisloUctuD, "CisloUctuD"},
    {"txtKodBankyD", &InvoiceRow::KodBankyD, "KodBankyD"},
    {"txtWeb", &InvoiceRow::WebD, "WebD"},
};

QWidget* field(QWidget* editor, const char* name) {
    return korvana::test::child<QWidget>(editor, QString::fromUtf8(name));
}
// Gives the line edit to clear or set directly. The result is null for a combo box that is not
// editable and for a widget of another kind.
QLineEdit* lineOf(QWidget* w) {
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

// Used twice with the same number: once to insert the row and once as the expected value, so any
// change to the other invoice shows up as an unequal row.
InvoiceRow stored(std::int32_t number) {
    InvoiceRow r;
    r.IDFaktury = number;
    r.FirmaO = QStringLiteral("Odběratel");
    r.DatumVystaveni = QStringLiteral("05.03.2024");
    r.DatumUZP = QStringLiteral("06.03.2024");
    r.ZpusobPlatby = QStringLiteral("Hotově");
    return r;
}

} // namespace

class InvoiceInputTest : public InputTest {
protected:
    // Opens the editor through the menu command, as a user would. The editor is closed through
    // Storno if act leaves it open, so nothing unsaved is written.
    void newInvoice(const std::function<void(QWidget*)>& act) {
        inModal([&] { mainWindow().menuItem(QStringLiteral("NFaktura"))->trigger(); }, act);
    }
    // Edits the invoice selected in the panel, so a caller with several invoices must select the
    // right one first.
    void editInvoice(const std::function<void(QWidget*)>& act) {
        inModal([&] { mainWindow().menuItem(QStringLiteral("UFaktury"))->trigger(); }, act);
    }
};

TEST_F(InvoiceInputTest, EveryFieldTakesInCleanTextAndTheCapNeverCutsACharacterInHalf) {
    startMainWindow();
    // Ten megabytes that put a pair right across the cap, wherever the caret starts.
    const QString acrossTheCap =
        QStringLiteral("a").repeated(kCap - 1) + QStringLiteral("😀").repeated(10);
    newInvoice([&](QWidget* editor) {
        for (const auto& f : kFields) {
            QLineEdit* line = lineOf(field(editor, f.name));
            for (const auto& h : hostileTexts()) {
                // Emptied first, so that the paste has the whole cap to itself and nothing remains
                // of the previous text.
                line->clear();
                paste(field(editor, f.name), h.text);
                const QString shown = shownText(field(editor, f.name));
                EXPECT_TRUE(shown.isValidUtf16()) << f.name << ", " << h.what;
                // Ten megabytes alone go past the cap. The longest of the other cleaned texts has
                // 960 units (eight units repeated 120 times), so those must arrive whole.
                if (h.taken.size() > kCap) {
                    // A pair lying across the cap has to be dropped as a whole, which leaves 32766
                    // units instead of 32767; both lengths are accepted.
                    EXPECT_GE(shown.size(), kCap - 1) << f.name;
                    // Comparing with a prefix of the same length proves that the text was cut at
                    // its end and not altered before it.
                    EXPECT_EQ(shown, h.taken.left(shown.size())) << f.name;
                } else {
                    EXPECT_EQ(shown, h.taken) << f.name << ", " << h.what;
                }
            }
            line->setText(QStringLiteral("xy"));
            // The caret stands between x and y, which leaves room for 32765 units. The expected
            // text is 1 + 32765 + 1 = 32767 units long, with the y behind the caret kept.
            line->setCursorPosition(1);
            paste(field(editor, f.name), acrossTheCap);
            EXPECT_EQ(shownText(field(editor, f.name)),
                      QStringLiteral("x") + acrossTheCap.left(kCap - 2) + "y")
                << f.name;
        }
        // The cut is silent: neither the cap nor the cleaning shows a message or closes the
        // editor.
        EXPECT_TRUE(prompts().messages().empty());
        EXPECT_TRUE(editor->isVisible());
    });
    // The editor was left through Storno, so the store is still empty and the next number is 1.
    EXPECT_EQ(InvoiceStore(db()).nextNumber(), 1);
}

TEST_F(InvoiceInputTest, TenMegabytesInEveryFieldAreSavedAsShownAndLeaveTheOtherInvoiceAlone) {
    openSession();
    // Inserted before the main window starts, as the bystander whose row must come out unchanged.
    InvoiceStore(db()).insert(stored(1));
    startMainWindow();
    InvoiceRow shown;
    newInvoice([&](QWidget* editor) {
        for (const auto& f : kFields)
            paste(field(editor, f.name), tenMegabytes());
        // A number in front of ten megabytes reads as that number.
        lineOf(field(editor, "txtFaktura"))->clear();
        // The box is cleared beforehand, otherwise the paste would join the number already
        // offered. The 2 comes first, so it survives the cut at the cap.
        paste(field(editor, "txtFaktura"), QStringLiteral("2") + tenMegabytes());
        // What the fields show is the expected value, not what was pasted, since the cap has
        // shortened it.
        for (const auto& f : kFields)
            shown.*f.column = shownText(field(editor, f.name));
        QTest::mouseClick(korvana::test::child<QPushButton>(editor, QStringLiteral("cmdUložitP")),
                          Qt::LeftButton);
        EXPECT_FALSE(editor->isVisible());
    });
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_EQ(InvoiceStore(db()).find(1), stored(1));
    const std::optional<InvoiceRow> saved = InvoiceStore(db()).find(2);
    ASSERT_TRUE(saved.has_value());
    for (const auto& f : kFields) {
        // The row is compared with the screen first; the raw bytes are checked as well, because a
        // decoded QString would not reveal malformed UTF-8 in the file.
        EXPECT_EQ((*saved).*f.column, shown.*f.column) << f.name;
        EXPECT_TRUE(QUtf8StringView(
                        korvana::test::storedBytes(db(), "Faktury", f.sqlColumn, "IDFaktury = 2"))
                        .isValidUtf8())
            << f.name;
    }

    // The edit command works on the selected invoice, so number 2 is selected before the saved
    // texts are read back in the editor.
    mainWindow().invoicePanel().selectText(QStringLiteral("2"));
    editInvoice([&](QWidget* editor) {
        for (const auto& f : kFields)
            EXPECT_EQ(shownText(field(editor, f.name)), shown.*f.column) << f.name;
    });
}

// A date field takes a paste in clean, like any field, but saves only a date: a pasted text that
// means none is refused and nothing is written; a date is saved in the short form.
TEST_F(InvoiceInputTest, ADateFieldTakesPastesCleanAndSavesOnlyADate) {
    startMainWindow();
    newInvoice([&](QWidget* editor) {
        auto* issued = korvana::test::child<QLineEdit>(editor, QStringLiteral("picDatumVystaveni"));
        auto* save = korvana::test::child<QPushButton>(editor, QStringLiteral("cmdUložitP"));
        for (const auto& h : hostileTexts()) {
            // Cleared in each round, so that the single message expected below belongs to this
            // save.
            prompts().clear();
            issued->selectAll(); // the paste replaces the date
            paste(issued, h.text);
            // An empty text is a prefix of anything, so the next check would pass on it; this line
            // rules that out.
            EXPECT_FALSE(issued->text().isEmpty()) << h.what;
            EXPECT_TRUE(h.taken.startsWith(issued->text())) << h.what;
            QTest::mouseClick(save, Qt::LeftButton);
            EXPECT_TRUE(editor->isVisible()) << h.what;
            EXPECT_EQ(texts().size(), 1u) << h.what;
        }
        // The store was empty, so the editor offers number 1; its absence shows that none of the
        // refused saves wrote a row.
        EXPECT_FALSE(InvoiceStore(db()).exists(1));
        issued->selectAll();
        // Day first, blanks allowed: this is 1 February, stored as 01.02.2024.
        paste(issued, QStringLiteral("1. 2. 2024"));
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_FALSE(editor->isVisible());
    });
    const std::optional<InvoiceRow> saved = InvoiceStore(db()).find(1);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->DatumVystaveni, QStringLiteral("01.02.2024"));
}
