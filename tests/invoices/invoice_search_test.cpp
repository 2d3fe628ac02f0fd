/*
 * Types into the invoice search box and compares the list that is left, then checks separately how
 * search text is read as a period. The window tests share five invoices saved before the window
 * starts, chosen so that number, customer, IČO and issue date each decide some case. The final
 * test calls the reading function directly and needs neither store nor window.
 */
#include "invoice_fixture.h"

#include "core/search.h"
#include "ui/firms/firm_panel.h"

#include <QLabel>

using namespace korvana;
using korvana::test::child;
using korvana::test::InvoiceTest;

namespace {

class InvoiceSearchTest : public InvoiceTest {
protected:
    void add(std::int32_t number, const char* customer, const char* ico, const char* issued) {
        InvoiceRow r = invoice(number);
        r.FirmaO = QString::fromUtf8(customer);
        r.ICOO = QString::fromUtf8(ico);
        r.DatumVystaveni = QString::fromUtf8(issued);
        InvoiceStore(db()).insert(r);
    }
    void start() {
        // Invoice 20240001 is issued in 2025, so a search for 2024 can find it by its number and
        // not by its date.
        add(1, "Šťastný a syn", "25596641", "05.03.2024");
        add(2, "CHRUDIMSKÁ PEKÁRNA", "67890000", "15.12.2023");
        add(12, "Chata u lesa", "22222222", "01.03.2023");
        add(13, "Řeznictví Dvořák", "44444444", "31.10.2024");
        add(20240001, "Šťastný a syn", "25596641", "02.01.2025");
        startMainWindow();
    }
    QLineEdit* box() { return panel().txtHledatFakturu(); }
    void search(const QString& text) {
        box()->clear();
        box()->setFocus();
        test::type(box(), text);
    }
};

TEST_F(InvoiceSearchTest, FindsNumberCustomerIcoOrAPeriodOfIssueDates) {
    start();
    // Invoice 2 is missing under "1" although its date 15.12.2023 holds that digit: dates match as
    // a period, not as text.
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"", {"1", "2", "12", "13", "20240001"}},
        {"12", {"12"}},
        {"1", {"1", "12", "13", "20240001"}}, // digits anywhere in the number
        {"stastny", {"1", "20240001"}},
        {"CHRUDIMSKA", {"2"}},
        {"dvořák", {"13"}},
        {"2222", {"12"}},                  // IČO
        {"2024", {"1", "13", "20240001"}}, // issued in 2024, and a number holding the digits
        {"3.2024", {"1"}},
        {"03.2024", {"1"}},
        {" 3.2023 ", {"12"}},
        {"10.2024", {"13"}},
        {"13.2024", {}}, // no month, no number, no name holds it
        {"xyz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        search(QString::fromUtf8(c.typed));
        EXPECT_EQ(listTexts(), c.found);
        // The panel has a current invoice exactly when the list has entries, and the menu item
        // follows that.
        EXPECT_EQ(c.found.isEmpty(), panel().currentText().isEmpty());
        EXPECT_EQ(mainWindow().menuItem(QStringLiteral("UFaktury"))->isEnabled(),
                  !c.found.isEmpty());
        if (!c.found.isEmpty()) {
            EXPECT_TRUE(c.found.contains(panel().currentText()));
        }
    }
}

TEST_F(InvoiceSearchTest, EscapeClearsTheBoxAndTheSelectionStaysWhileShown) {
    start();
    panel().selectText(QStringLiteral("20240001"));
    // The search leaves 1 and 20240001, and the selected one is kept although it is not the first.
    search(QStringLiteral("stastny"));
    EXPECT_EQ(panel().currentText(), QStringLiteral("20240001"));
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblDV"))->text(),
              QStringLiteral("02.01.2025"));
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_EQ(box()->text(), QString());
    EXPECT_EQ(listTexts().size(), 5);
    EXPECT_EQ(panel().currentText(), QStringLiteral("20240001"));
    // Escape in the box must not close the window.
    EXPECT_TRUE(mainWindow().isVisible());
}

TEST_F(InvoiceSearchTest, ARefillFindsWhatWasSavedSinceUnderTheSameSearch) {
    start();
    search(QStringLiteral("chata"));
    ASSERT_EQ(listTexts(), QStringList{"12"});
    // Saved straight to the store, so the list learns of it through NacteniFaktur(), which must
    // apply the text still in the box.
    add(40, "Chata na horách", "", "01.02.2024");
    panel().NacteniFaktur();
    EXPECT_EQ(listTexts(), (QStringList{"12", "40"}));
    panel().selectText(QStringLiteral("2")); // hidden by the search: the whole list again
    EXPECT_EQ(box()->text(), QString());
    EXPECT_EQ(panel().currentText(), QStringLiteral("2"));
}

// Year 0 means the text is no period, and month 0 beside a year means the whole year. The forms
// are yyyy, m.yyyy and mm.yyyy with months 1 to 12: "3.2024" gives 2024 and 3, "13.2024" gives 0
// and 0.
TEST(InvoiceSearchText, PeriodsAreReadOnlyInTheirThreeForms) {
    const struct {
        const char* text;
        int year, month;
    } cases[] = {{"2024", 2024, 0},     {"3.2024", 2024, 3}, {"03.2024", 2024, 3},
                 {"12.2024", 2024, 12}, {"0.2024", 0, 0},    {"13.2024", 0, 0},
                 {"003.2024", 0, 0},    {"3.24", 0, 0},      {"3/2024", 0, 0},
                 {"20245", 0, 0},       {".2024", 0, 0},     {"1.3.2024", 0, 0}};
    for (const auto& c : cases) {
        const InvoiceSearch s = readInvoiceSearch(QString::fromUtf8(c.text));
        EXPECT_EQ(s.year, c.year) << c.text;
        EXPECT_EQ(s.month, c.month) << c.text;
    }
}

} // namespace
