// The item editor and the VAT dialog under pasted text from outside: the name keeps 255
// characters without a message, numbers refuse text with the designed messages, and a save stores
// what the fields show.
#include "input_fixture.h"

#include "core/vat.h"
#include "store/database.h"
#include "store/invoices.h"
#include "store/items.h"
#include "store/session.h"
#include "store/settings.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/item_editor.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUtf8StringView>

using namespace korvana;
using korvana::test::firstCodePoints;
using korvana::test::hostileTexts;
using korvana::test::InputTest;
using korvana::test::paste;
using korvana::test::tenMegabytes;

namespace {

// The examples in both messages carry a decimal comma, which follows the default locale; a test
// below expects a point under the C locale.
const QString kCountRefused =
    QStringLiteral("Počet M.J. není číslo. Zadejte jej například jako 2 nebo 2,5.");
const QString kPriceRefused =
    QStringLiteral("Cena za M.J. není číslo. Zadejte ji například jako 150 nebo 12,50.");

// The totals agree with the inputs: 3 * 2.5 = 7.5 without VAT, and 20 % more makes 9. The row
// number 1000 is fixed so that a query can leave this item out.
ItemRow storedItem() {
    ItemRow r;
    r.IDFaktury = 1;
    r.IDPolozky = 1000;
    r.NazevPolozky = QStringLiteral("Šroub M6");
    r.PocetMJ = 3;
    r.MJ = QStringLiteral("ks");
    r.CenaZaMJ = 2.5;
    r.DPH = 20;
    r.CelkemBezDPH = 7.5;
    r.CelkemSDPH = 9;
    return r;
}

} // namespace

class ItemInputTest : public InputTest {
protected:
    // Invoice 1 with one item, shown.
    void start() {
        // The rows go in before the main window starts, so that the invoice is there to be
        // selected and a new item has an invoice to belong to.
        openSession();
        InvoiceRow invoice;
        invoice.IDFaktury = 1;
        InvoiceStore(db()).insert(invoice);
        ItemStore(db()).insert(storedItem());
        startMainWindow();
    }
    void newItem(const std::function<void(ItemEditor&)>& act) {
        inModal([&] { mainWindow().menuItem(QStringLiteral("NPolozka"))->trigger(); },
                [&](QWidget* w) { act(*qobject_cast<ItemEditor*>(w)); });
    }
    void editItem(const std::function<void(ItemEditor&)>& act) {
        inModal([&] { mainWindow().menuItem(QStringLiteral("Upolozky"))->trigger(); },
                [&](QWidget* w) { act(*qobject_cast<ItemEditor*>(w)); });
    }
    // Read from the store at each call, so it reflects the latest save. The item from start comes
    // first and an added one second.
    std::vector<ItemRow> items() { return ItemStore(db()).ofInvoice(1); }
};

TEST_F(ItemInputTest, TheNameKeeps255CharactersOfAnyPasteWithoutAMessage) {
    start();
    newItem([&](ItemEditor& e) {
        for (const auto& h : hostileTexts()) {
            e.txtPolozka()->clear();
            paste(e.txtPolozka(), h.text);
            const QString shown = e.txtPolozka()->toPlainText();
            // The limit counts code points, not UTF-16 units: of the 480 characters outside the
            // BMP, 255 remain, which are 510 units.
            EXPECT_EQ(shown, firstCodePoints(h.taken, 255)) << h.what;
            EXPECT_TRUE(shown.isValidUtf16()) << h.what;
        }
        // Line breaks of any kind become the one the name is stored with.
        e.txtPolozka()->clear();
        // CR LF counts as one break, a lone CR as one, and the paragraph separator U+2029 as one.
        paste(e.txtPolozka(), QStringLiteral("a\r\nb\rc\u2029d"));
        EXPECT_EQ(e.txtPolozka()->toPlainText(), QStringLiteral("a\nb\nc\nd"));
        // A paste over the limit after CR LF pairs is cut as the whole paste would be.
        e.txtPolozka()->clear();
        // The breaks are unified before the limit applies: 300 pairs become 300 breaks, of which
        // 255 stay. Cutting the raw text at 255 would leave 127 pairs and a lone CR, only 128
        // breaks.
        paste(e.txtPolozka(), QStringLiteral("\r\n").repeated(300) + QStringLiteral("x"));
        EXPECT_EQ(e.txtPolozka()->toPlainText(), QStringLiteral("\n").repeated(255));
        // A shortened name can still be saved; the limit does not block the button.
        EXPECT_TRUE(e.cmdPFakturyUlozit()->isEnabled());
    });
    EXPECT_TRUE(prompts().messages().empty());
    // Storno closed the editor, so the item from start is still alone.
    EXPECT_EQ(items().size(), 1u);
}

TEST_F(ItemInputTest, ANameAndUnitFromOutsideAreSavedAsShownAndReadBackInTheEditor) {
    start();
    // Each copy keeps ten characters once the NUL is dropped and the lone surrogate is replaced,
    // 400 in all. The 255 limit therefore cuts too, after 25 full copies and half of another.
    const QString name =
        (QStringLiteral("\u202EŠroub") + QChar(0) + QChar(0xDE00) + QStringLiteral(" 😀\n"))
            .repeated(40);
    QString shownName;
    QString shownUnit;
    newItem([&](ItemEditor& e) {
        paste(e.txtPolozka(), name);
        // Any unit the box starts with would otherwise join the pasted one.
        e.txtMJ()->clearEditText();
        paste(e.txtMJ(), QStringLiteral("m") + QChar(0) + QStringLiteral("²") + QChar(0xD800));
        // Both texts are taken before the save, which empties the name box for the next item.
        shownName = e.txtPolozka()->toPlainText();
        shownUnit = e.txtMJ()->currentText();
        EXPECT_EQ(shownUnit, QStringLiteral("m²\uFFFD"));
        QTest::mouseClick(e.cmdPFakturyUlozit(), Qt::LeftButton);
        EXPECT_TRUE(e.txtPolozka()->toPlainText().isEmpty()); // ready for the next item
    });
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(items()[0].NazevPolozky, storedItem().NazevPolozky);
    EXPECT_EQ(items()[0].MJ, storedItem().MJ);
    EXPECT_EQ(items()[0].CelkemSDPH, storedItem().CelkemSDPH);
    EXPECT_EQ(items()[1].NazevPolozky, shownName);
    EXPECT_EQ(items()[1].MJ, shownUnit);
    // Leaving out row 1000 picks the added item, whose bytes are checked undecoded.
    for (const char* column : {"NazevPolozky", "MJ"})
        EXPECT_TRUE(QUtf8StringView(
                        korvana::test::storedBytes(db(), "Polozky", column, "IDPolozky <> 1000"))
                        .isValidUtf8())
            << column;

    QTableWidget* grid = mainWindow().invoicePanel().GPolozka();
    EXPECT_EQ(grid->item(1, 0)->text(), shownName);
    // The edit command opens the item of the current grid row, so the second row is made current
    // first.
    grid->setCurrentCell(1, 0);
    editItem([&](ItemEditor& e) {
        EXPECT_EQ(e.txtPolozka()->toPlainText(), shownName);
        EXPECT_EQ(e.txtMJ()->currentText(), shownUnit);
        QTest::mouseClick(e.cmdPFakturyUlozit(), Qt::LeftButton);
    });
    // Saving an unchanged item again must not shorten or clean the name a second time.
    EXPECT_EQ(items()[1].NazevPolozky, shownName);
}

TEST_F(ItemInputTest, ACountOrPriceFromOutsideIsRefusedByNameAndNothingIsWritten) {
    start();
    newItem([&](ItemEditor& e) {
        e.txtPolozka()->setPlainText(QStringLiteral("Matka"));
        for (QLineEdit* box : {e.txtPocet(), e.txtCP()}) {
            for (const auto& h : hostileTexts()) {
                // Both boxes get a valid number in each round, so the one under test is the only
                // cause for a refusal.
                e.txtPocet()->setText(QStringLiteral("1"));
                e.txtCP()->setText(QStringLiteral("1"));
                box->clear();
                paste(box, h.text);
                EXPECT_TRUE(box->text().isValidUtf16()) << h.what;
                prompts().clear();
                QTest::mouseClick(e.cmdPFakturyUlozit(), Qt::LeftButton);
                // Comparing the whole list asserts exactly one message, and that it names the
                // right field.
                EXPECT_EQ(texts(), std::vector{box == e.txtPocet() ? kCountRefused : kPriceRefused})
                    << h.what;
            }
        }
        // A NUL in a number is dropped as it comes in, so the box shows what is read.
        e.txtPocet()->clear();
        paste(e.txtPocet(), QStringLiteral("2") + QChar(0) + QStringLiteral(",5"));
        EXPECT_EQ(e.txtPocet()->text(), QStringLiteral("2,5"));
        // The rate list takes no text at all.
        const QString rate = e.txtDPH()->currentText();
        // The rate box offers a fixed list, so neither its current text nor its three entries may
        // change.
        paste(e.txtDPH(), tenMegabytes());
        EXPECT_EQ(e.txtDPH()->currentText(), rate);
        EXPECT_EQ(e.txtDPH()->count(), 3);
    });
    EXPECT_EQ(items().size(), 1u);
}

TEST_F(ItemInputTest, OutsideACzechLocaleTheHintShowsThatLocalesDecimalPoint) {
    // A default-constructed QLocale takes over the current default, which is kept here to be put
    // back.
    const QLocale before;
    // Set before the window and the editor exist, so that both are created under this locale.
    QLocale::setDefault(QLocale::c());
    start();
    newItem([&](ItemEditor& e) {
        e.txtPolozka()->setPlainText(QStringLiteral("Matka"));
        // "2,5" under the C locale: a group separator, refused rather than read as 25.
        e.txtPocet()->setText(QStringLiteral("2,5"));
        QTest::mouseClick(e.cmdPFakturyUlozit(), Qt::LeftButton);
        e.txtPocet()->setText(QStringLiteral("2"));
        // The comma is a group separator here as well, and even with three digits behind it the
        // text is refused, not read as 12345.
        e.txtCP()->setText(QStringLiteral("12,345"));
        QTest::mouseClick(e.cmdPFakturyUlozit(), Qt::LeftButton);
        e.txtCP()->setText(QStringLiteral("12.5"));
        QTest::mouseClick(e.cmdPFakturyUlozit(), Qt::LeftButton);
    });
    // The default locale is shared by the whole process. It is restored before the checks, since a
    // failing ASSERT_EQ would end the test early and leave it changed for the tests that follow.
    QLocale::setDefault(before);
    EXPECT_EQ(
        texts(),
        (std::vector<QString>{
            QStringLiteral("Počet M.J. není číslo. Zadejte jej například jako 2 nebo 2.5."),
            QStringLiteral("Cena za M.J. není číslo. Zadejte ji například jako 150 nebo 12.50."),
        }));
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(items()[1].CenaZaMJ, 12.5);
    // 2 * 12.5 = 25: the third save used the corrected count and price.
    EXPECT_EQ(items()[1].CelkemBezDPH, 25);
}

TEST_F(ItemInputTest, TheVatDialogStoresNothingFromTextThatIsNoRate) {
    start();
    const auto openDialog = [&] { mainWindow().menuItem(QStringLiteral("Nastaveni"))->trigger(); };
    const QString refused =
        QStringLiteral("Snížená sazba (%) musí být číslo od -32768 do 32767, například 21.");
    // The dialog stays open after each refusal, so one opening serves all the texts and the valid
    // rate at the end.
    inModal(openDialog, [&](QWidget* dialog) {
        auto* reduced = korvana::test::child<QLineEdit>(dialog, QStringLiteral("txtSS"));
        auto* save = korvana::test::child<QPushButton>(dialog, QStringLiteral("cmdUložitP"));
        for (const auto& h : hostileTexts()) {
            reduced->clear();
            paste(reduced, h.text);
            EXPECT_TRUE(reduced->text().isValidUtf16()) << h.what;
            prompts().clear();
            QTest::mouseClick(save, Qt::LeftButton);
            EXPECT_EQ(texts(), std::vector{refused}) << h.what;
        }
        // The stored setting and the rates held by the session are checked separately, as a
        // refused save must touch neither.
        EXPECT_EQ(session().settings().read(keys::kReducedRate), QStringLiteral("12"));
        EXPECT_EQ(session().rates().reduced, 12);
        // A NUL between the digits goes as it comes in: the box shows 10 and 10 is stored.
        reduced->clear();
        paste(reduced, QStringLiteral("1") + QChar(0) + QStringLiteral("0"));
        EXPECT_EQ(reduced->text(), QStringLiteral("10"));
        QTest::mouseClick(save, Qt::LeftButton);
    });
    EXPECT_EQ(session().settings().read(keys::kReducedRate), QStringLiteral("10"));
    // Changing the reduced rate leaves the basic one as it was.
    EXPECT_EQ(session().settings().read(keys::kBasicRate), QStringLiteral("21"));
}
