/*
 * Checks that copying an invoice writes a new header and new items while the source stays as it
 * was. Each test fills the store, starts the main window, runs KopieFaktury on the selected
 * invoice with a fixed issue date, and reads the result back from the store and the panel.
 */
#include "invoice_fixture.h"

#include "ui/invoices/invoice_routines.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QTableWidget>

using namespace korvana;
using korvana::test::InvoiceTest;

namespace {

using InvoiceCopyTest = InvoiceTest;

// Every column of each item but its row and its invoice, in the invoice's order.
QStringList described(const std::vector<ItemRow>& items) {
    // Seventeen significant digits tell any two different doubles apart, so equal lines mean equal
    // stored values.
    QStringList out;
    for (const ItemRow& i : items)
        out.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(i.IDPolozky, 0, 'g', 17)
                       .arg(i.NazevPolozky)
                       .arg(i.PocetMJ, 0, 'g', 17)
                       .arg(i.MJ)
                       .arg(i.CenaZaMJ, 0, 'g', 17)
                       .arg(i.DPH, 0, 'g', 17)
                       .arg(i.CelkemBezDPH, 0, 'g', 17)
                       .arg(i.CelkemSDPH, 0, 'g', 17));
    return out;
}

TEST_F(InvoiceCopyTest, ACopyIsTheNextNumberIssuedTodayWithTheSameHeaderAndItems) {
    InvoiceRow original = invoice(5);
    original.ICOO = QStringLiteral("25596641");
    original.ZpusobPlatby = QStringLiteral("Převodem");
    InvoiceStore(db()).insert(original);
    // The highest number decides the copy's: with 5 and 9 present it becomes 10, not 6.
    addInvoices({9});
    addItem(5, QStringLiteral("Šroub"), 12.1);
    addItem(5, QStringLiteral("Matka"), 0.35);
    addItem(5, QStringLiteral("Šroub"), 7); // the same name twice: both are copied
    addItem(9, QStringLiteral("Jiná"), 1);
    // Stored totals, not totals worked out again: whatever rates applied then stay.
    db().sql().exec("UPDATE Polozky SET CelkemBezDPH = 10.01, DPH = 21 WHERE IDFaktury = 5");
    MainWindow& w = startMainWindow();
    panel().selectText(QStringLiteral("5"));

    // The issue date is passed in, so the expected dates do not depend on the day of the run.
    KopieFaktury(w, QDate(2025, 1, 15));

    const std::optional<InvoiceRow> copy = InvoiceStore(db()).find(10);
    ASSERT_TRUE(copy.has_value());
    InvoiceRow expected = original;
    expected.IDFaktury = 10;
    expected.DatumVystaveni = QStringLiteral("15.01.2025");
    expected.DatumUZP = QStringLiteral("15.01.2025");
    expected.DatumSplatnosti = QStringLiteral("29.01.2025"); // the first-run period of 14 days
    // The whole rows are compared, so a header column that is not carried over fails here.
    EXPECT_EQ(*copy, expected);
    EXPECT_EQ(*InvoiceStore(db()).find(5), original);
    const std::vector<ItemRow> items = ItemStore(db()).ofInvoice(10);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(described(items), described(ItemStore(db()).ofInvoice(5)));
    // The sums agree only if the copied totals are the stored ones, as the update above made them
    // differ from recalculated ones.
    EXPECT_EQ(ItemStore(db()).sums(10)->withVat, ItemStore(db()).sums(5)->withVat);
    EXPECT_EQ(itemCount(5), 3);
    EXPECT_EQ(itemCount(9), 1);
    // The copy is the invoice shown, its items in the grid.
    EXPECT_EQ(panel().currentText(), QStringLiteral("10"));
    EXPECT_EQ(listTexts(), (QStringList{"5", "9", "10"}));
    EXPECT_EQ(panel().GPolozka()->rowCount(), 3);
}

TEST_F(InvoiceCopyTest, ACopyOfAnInvoiceWithoutItemsHasNoneAndNoSelectionCopiesNothing) {
    addInvoices({1});
    MainWindow& w = startMainWindow();
    // Nothing is selected by hand; the window has already selected the one invoice when it
    // started.
    KopieFaktury(w, QDate(2025, 1, 15));
    EXPECT_EQ(itemCount(2), 0);
    EXPECT_TRUE(InvoiceStore(db()).exists(2));
    EXPECT_TRUE(w.menuItem(QStringLiteral("KFaktury"))->isEnabled());

    db().sql().exec("DELETE FROM Faktury");
    // The rows were deleted behind the panel's back, so it must reload before its selection is
    // empty.
    panel().NacteniFaktur();
    EXPECT_FALSE(w.menuItem(QStringLiteral("KFaktury"))->isEnabled());
    // Called directly, past the disabled menu item: the routine itself must cope with no
    // selection.
    KopieFaktury(w, QDate(2025, 1, 15));
    EXPECT_EQ(InvoiceStore(db()).count(), 0);
}

} // namespace
