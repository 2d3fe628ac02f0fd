/*
 * Stores invoices, items and firms in the session's database, builds tax documents from them and
 * searches the text items those documents draw. SetUp opens the session, which the storing and
 * building methods need for their database. The lookups compare whole text items: findText does
 * the search, and textOn and pageOf differ in how they answer a miss.
 */
#include "document_fixture.h"

#include "core/vat.h"

#include <stdexcept>
#include <string>

namespace korvana::test {

void DocumentTest::SetUp() {
    DataRootTest::SetUp();
    openSession();
}

InvoiceRow DocumentTest::invoice(std::int32_t number) {
    InvoiceRow r;
    r.IDFaktury = number;
    r.FirmaD = QStringLiteral("Dodavatel s.r.o.");
    r.UliceD = QStringLiteral("Dlouhá 12");
    r.PSCD = QStringLiteral("110 00");
    r.OkresD = QStringLiteral("Praha");
    r.Tel1D = QStringLiteral("222111000");
    r.FaxD = QStringLiteral("222111001");
    r.ICOD = QStringLiteral("12345678");
    r.DICD = QStringLiteral("CZ12345678");
    r.WebD = QStringLiteral("www.dodavatel.cz");
    r.BankaD = QStringLiteral("Česká spořitelna");
    r.CisloUctuD = QStringLiteral("19-2000145399");
    r.KodBankyD = QStringLiteral("0800");
    r.FirmaO = QStringLiteral("Odběratel a.s.");
    r.UliceO = QStringLiteral("Krátká 3");
    r.PSCO = QStringLiteral("602 00");
    r.OkresO = QStringLiteral("Brno");
    r.ICOO = QStringLiteral("87654321");
    r.DICO = QStringLiteral("CZ87654321");
    r.ZpusobPlatby = QStringLiteral("převodem");
    // The two dates differ, so a document that prints one in place of the other can be told apart.
    r.DatumVystaveni = QStringLiteral("01.03.2024");
    r.DatumUZP = QStringLiteral("29.02.2024");
    return r;
}

void DocumentTest::addInvoice(const InvoiceRow& row) {
    InvoiceStore(db()).insert(row);
}

// Totals are computed here and stored with the item, not left to the reader: 4 × 111.11 at 21 % is
// stored as 444.44 and 537.77.
ItemRow DocumentTest::addItem(std::int32_t invoice, const QString& name, double count,
                              const QString& unit, double price, int rate) {
    const ItemTotals totals = computeItemTotals(count, price, rate);
    ItemRow row;
    row.IDFaktury = invoice;
    // Counting up gives the items of one test distinct, rising ids; a double holds whole numbers
    // of this size exactly.
    row.IDPolozky = nextMoment_++;
    row.NazevPolozky = name;
    row.PocetMJ = count;
    row.MJ = unit;
    row.CenaZaMJ = price;
    row.DPH = rate;
    row.CelkemBezDPH = totals.withoutVat;
    row.CelkemSDPH = totals.withVat;
    row.rowId = ItemStore(db()).insert(row);
    return row;
}

void DocumentTest::addFirm(const QString& name) {
    FirmRow firm;
    firm.Firma = name;
    FirmStore(db()).insert(firm);
}

// When nothing can be read, the expectation fails and null comes back, so a caller that
// dereferences the result must have stored the invoice first.
std::unique_ptr<Document> DocumentTest::taxDocument(std::int32_t number) {
    const std::optional<TaxDocumentData> data = readTaxDocument(db(), number, session().rates());
    EXPECT_TRUE(data.has_value());
    return data ? buildTaxDocument(*data, builtAt()) : nullptr;
}

QStringList textsOf(const Document& doc, int page) {
    QStringList out;
    for (const TextItem& item : doc.texts(page))
        out.append(item.text);
    return out;
}

std::optional<TextItem> findText(const Document& doc, int page, const QString& text) {
    for (const TextItem& item : doc.texts(page))
        if (item.text == text)
            return item;
    return std::nullopt;
}

TextItem textOn(const Document& doc, int page, const QString& text) {
    if (std::optional<TextItem> item = findText(doc, page, text))
        return *item;
    throw std::runtime_error("no text \"" + text.toStdString() + "\" on page " +
                             std::to_string(page));
}

// Pages count from 1, which leaves 0 free to mean that no page has the text.
int pageOf(const Document& doc, const QString& text) {
    for (int page = 1; page <= doc.pageCount(); ++page)
        if (findText(doc, page, text))
            return page;
    return 0;
}

// Two spaces follow the word, and the exact lookups need both: page 1 of 3 is "Strana  1 / 3".
QString pageText(int page, int count) {
    return QStringLiteral("Strana  %1 / %2").arg(page).arg(count);
}

} // namespace korvana::test
