/*
 * Checks the generated sample data at two levels: the firm rows as plain values, and a whole
 * database filled through an open session. The rows must depend on the seed alone and look like
 * real Czech records. The filled database is then compared with the summary that fill returns,
 * with the stores and with the program's own total calculation.
 */
#include "support/app_fixture.h"
#include "support/sample_data.h"

#include "core/banking.h"
#include "core/vat.h"
#include "store/firms.h"
#include "store/invoices.h"
#include "store/items.h"

#include <SQLiteCpp/Database.h>

#include <QSet>

#include <set>

using namespace korvana;
using korvana::test::DataRootTest;

namespace {

bool validIco(const QString& ico) {
    if (ico.size() != 8)
        return false;
    // The first seven digits weigh 8 down to 2. For 1234567 the sum is 112, 112 % 11 is 2 and 11 -
    // 2 is 9, so 12345679 passes. The last % 10 turns 11 into 1 and 10 into 0.
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += ico[i].digitValue() * (8 - i);
    return ico[7].digitValue() == (11 - sum % 11) % 10;
}

} // namespace

TEST(SampleData, FirmsAreDistinctCzechAndFixedBySeed) {
    const std::vector<FirmRow> firms = sample::firms(3000, 7);
    ASSERT_EQ(firms.size(), 3000u);
    EXPECT_EQ(sample::firms(3000, 7), firms);
    EXPECT_NE(sample::firms(3000, 8), firms);

    QSet<QString> names;
    int withCh = 0, withDiacritics = 0;
    for (const FirmRow& f : firms) {
        // Lower case, because the firm store matches names without regard to case and two such
        // names would collide.
        names.insert(f.Firma.toLower());
        withCh += f.Firma.contains(QStringLiteral("ch"), Qt::CaseInsensitive);
        // Decomposition splits an accented letter into letter and mark, so the two texts differ
        // only if the name holds one.
        withDiacritics += f.Firma != f.Firma.normalized(QString::NormalizationForm_D);
        EXPECT_TRUE(validIco(f.ICO)) << f.ICO.toStdString();
        EXPECT_TRUE(f.DIC.isEmpty() || f.DIC == QStringLiteral("CZ") + f.ICO);
        EXPECT_FALSE(f.Ulice.isEmpty());
        EXPECT_EQ(f.PSC.size(), 6);
        // Accounts as banks give them out, so a transfer to one carries its IBAN.
        EXPECT_TRUE(isValidAccount(f.CisloUctu)) << f.CisloUctu.toStdString();
    }
    EXPECT_EQ(names.size(), 3000);
    EXPECT_GT(withCh, 100);
    EXPECT_GT(withDiacritics, 1000);
}

class SampleFill : public DataRootTest {};

TEST_F(SampleFill, WritesTheAskedSizeWithTotalsAtBothRates) {
    openSession();
    // 50 firms, 31 typical invoices of 6 items and one large invoice of 40, which makes 32
    // invoices and 31 * 6 + 40 = 226 items.
    const sample::Summary made = sample::fill(db(), {50, 31, 6, 40}, 3, VatRates{12, 21});
    EXPECT_EQ(made.firms, 50);
    EXPECT_EQ(made.invoices, 32);
    EXPECT_EQ(made.items, 31 * 6 + 40);
    EXPECT_EQ(FirmStore(db()).names().size(), 50);
    EXPECT_EQ(InvoiceStore(db()).numbers().size(), 32u);
    const ItemStore items(db());
    EXPECT_EQ(items.ofInvoice(made.typicalInvoice).size(), 6u);
    EXPECT_EQ(items.ofInvoice(made.largeInvoice).size(), 40u);
    std::set<double> rates;
    for (const ItemRow& item : items.ofInvoice(made.largeInvoice))
        rates.insert(item.DPH);
    EXPECT_EQ(rates, (std::set<double>{12, 21}));

    // Counted in the table itself, so an item belonging to no invoice would show up as well.
    SQLite::Statement all(db().sql(), "SELECT count(*) FROM Polozky");
    ASSERT_TRUE(all.executeStep());
    EXPECT_EQ(all.getColumn(0).getInt64(), made.items);
    for (const ItemRow& item : items.ofInvoice(made.largeInvoice)) {
        const ItemTotals totals =
            computeItemTotals(item.PocetMJ, item.CenaZaMJ, static_cast<int>(item.DPH));
        EXPECT_EQ(item.CelkemBezDPH, totals.withoutVat);
        EXPECT_EQ(item.CelkemSDPH, totals.withVat);
    }
    // Every customer on an invoice is a firm of the address book.
    for (std::int32_t number : InvoiceStore(db()).numbers())
        EXPECT_TRUE(FirmStore(db()).exists(InvoiceStore(db()).find(number)->FirmaO));
}
