/*
 * Reads and writes invoice items in Polozky and sums them per invoice. A full item goes through
 * readItem, whose fixed column numbers follow KORVANA_ITEM_COLUMNS. An item belongs to its invoice
 * by number alone, so insert and update test within their own statement that Faktury still has
 * that number. insert, update and remove look at the count of rows they touched and throw
 * RecordChangedElsewhere at zero.
 */
#include "store/items.h"

#include "store/columns.h"
#include "store/database.h"
#include "store/error.h"

namespace korvana {
namespace {

// The row's identity first, then the table's own columns.
#define KORVANA_ITEM_COLUMNS "rowid, " KORVANA_POLOZKY_COLUMNS

ItemRow readItem(SQLite::Statement& st) {
    ItemRow r;
    // The rowid in front moves the table's own columns up by one, so result column n is parameter
    // ?n of insert: NazevPolozky is column 3 here and ?3 there.
    r.rowId = st.getColumn(0).getInt64();
    r.IDFaktury = st.getColumn(1).getInt();
    r.IDPolozky = st.getColumn(2).getDouble();
    r.NazevPolozky = columnText(st, 3);
    r.PocetMJ = st.getColumn(4).getDouble();
    r.MJ = columnText(st, 5);
    r.CenaZaMJ = st.getColumn(6).getDouble();
    r.DPH = st.getColumn(7).getDouble();
    r.CelkemBezDPH = st.getColumn(8).getDouble();
    r.CelkemSDPH = st.getColumn(9).getDouble();
    return r;
}

} // namespace

std::vector<ItemRow> ItemStore::ofInvoice(std::int32_t invoice) const {
    // A range of one number, as both ends count.
    return ofInvoices(invoice, invoice);
}

std::vector<ItemRow> ItemStore::ofInvoices(std::int32_t first, std::int32_t last) const {
    std::vector<ItemRow> result;
    // The order of the index on (IDFaktury, IDPolozky), rowid: no sorting.
    auto q = db_.query("SELECT " KORVANA_ITEM_COLUMNS " FROM Polozky WHERE IDFaktury BETWEEN ?1 "
                       "AND ?2 ORDER BY IDFaktury, IDPolozky, rowid");
    q->bind(1, first);
    q->bind(2, last);
    while (q->executeStep())
        result.push_back(readItem(*q));
    return result;
}

std::optional<InvoiceSums> ItemStore::sums(std::int32_t invoice) const {
    auto q = db_.query(
        "SELECT count(*), sum(CelkemBezDPH), sum(CelkemSDPH) FROM Polozky WHERE IDFaktury = ?1");
    q->bind(1, invoice);
    // An aggregate without GROUP BY gives exactly one row even over no items, so the step's result
    // needs no test. The count tells an invoice with no items from one whose items add up to 0.
    q->executeStep();
    if (q->getColumn(0).getInt64() == 0)
        return std::nullopt;
    return InvoiceSums{q->getColumn(1).getDouble(), q->getColumn(2).getDouble()};
}

std::vector<std::pair<std::int32_t, double>> ItemStore::withVatByInvoice(std::int64_t after,
                                                                         std::int32_t last) const {
    std::vector<std::pair<std::int32_t, double>> result;
    // Open below and closed above: after 10 with last 20 covers 11 to 20, so a following call
    // passes 20. total gives 0.0 where sum would give NULL. An invoice without items forms no
    // group and is missing from the result.
    auto q = db_.query("SELECT IDFaktury, total(CelkemSDPH) FROM Polozky WHERE IDFaktury > ?1 "
                       "AND IDFaktury <= ?2 GROUP BY IDFaktury ORDER BY IDFaktury");
    q->bind(1, after);
    q->bind(2, last);
    while (q->executeStep())
        result.emplace_back(q->getColumn(0).getInt(), q->getColumn(1).getDouble());
    return result;
}

std::optional<ItemRow> ItemStore::find(std::int64_t rowId) const {
    auto q = db_.query("SELECT " KORVANA_ITEM_COLUMNS " FROM Polozky WHERE rowid = ?1");
    q->bind(1, static_cast<std::int64_t>(rowId));
    if (!q->executeStep())
        return std::nullopt;
    return readItem(*q);
}

// A name may repeat within an invoice; the first in item order is taken, with rowid deciding
// between equal IDPolozky.
std::optional<ItemRow> ItemStore::findByName(std::int32_t invoice, const QString& name) const {
    auto q = db_.query("SELECT " KORVANA_ITEM_COLUMNS
                       " FROM Polozky WHERE IDFaktury = ?1 AND NazevPolozky = ?2 ORDER BY "
                       "IDPolozky, rowid LIMIT 1");
    q->bind(1, invoice);
    bindText(*q, 2, name);
    if (!q->executeStep())
        return std::nullopt;
    return readItem(*q);
}

std::int64_t ItemStore::insert(const ItemRow& item) {
    // One statement, so the test for the invoice and the insert are one transaction: an item is
    // never left under a number that no invoice has.
    auto q = db_.query("INSERT INTO Polozky (" KORVANA_POLOZKY_COLUMNS
                       ") SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9 "
                       "WHERE EXISTS (SELECT 1 FROM Faktury WHERE IDFaktury = ?1)");
    // ?1 appears twice in the SQL, as the stored value and in the EXISTS test, and is bound once.
    // If no invoice has the number, the SELECT gives no row and exec returns 0.
    q->bind(1, item.IDFaktury);
    q->bind(2, item.IDPolozky);
    bindText(*q, 3, item.NazevPolozky);
    q->bind(4, item.PocetMJ);
    bindText(*q, 5, item.MJ);
    q->bind(6, item.CenaZaMJ);
    q->bind(7, item.DPH);
    q->bind(8, item.CelkemBezDPH);
    q->bind(9, item.CelkemSDPH);
    if (q->exec() == 0)
        throw RecordChangedElsewhere(
            QStringLiteral("Faktura č. %1 byla mezitím jinde odstraněna nebo přečíslována. "
                           "Položka nebyla uložena.")
                .arg(item.IDFaktury));
    return db_.sql().getLastInsertRowid();
}

void ItemStore::update(const ItemRow& item) {
    // The row must still belong to the invoice it was read from, and that invoice must exist.
    auto q =
        db_.query("UPDATE Polozky SET NazevPolozky = ?2, PocetMJ = ?3, MJ = ?4, CenaZaMJ = ?5, "
                  "DPH = ?6, CelkemBezDPH = ?7, CelkemSDPH = ?8 "
                  "WHERE rowid = ?9 AND IDFaktury = ?1 "
                  "AND EXISTS (SELECT 1 FROM Faktury WHERE IDFaktury = ?1)");
    // The number is compared but not written, and IDPolozky is not set at all, so an edit leaves
    // the item in its invoice and in its place there.
    q->bind(1, item.IDFaktury);
    bindText(*q, 2, item.NazevPolozky);
    q->bind(3, item.PocetMJ);
    bindText(*q, 4, item.MJ);
    q->bind(5, item.CenaZaMJ);
    q->bind(6, item.DPH);
    q->bind(7, item.CelkemBezDPH);
    q->bind(8, item.CelkemSDPH);
    q->bind(9, static_cast<std::int64_t>(item.rowId));
    if (q->exec() == 0)
        throw RecordChangedElsewhere(
            QStringLiteral("Položka faktury č. %1 byla mezitím jinde změněna nebo odstraněna. "
                           "Změny nebyly uloženy.")
                .arg(item.IDFaktury));
}

void ItemStore::remove(std::int64_t rowId) {
    auto q = db_.query("DELETE FROM Polozky WHERE rowid = ?1");
    q->bind(1, static_cast<std::int64_t>(rowId));
    // A rowid matches at most one row, so exec returns 1 or 0 here.
    if (q->exec() == 0)
        throw RecordChangedElsewhere(QStringLiteral(
            "Položka byla mezitím jinde změněna nebo odstraněna. Nic nebylo odstraněno."));
}

} // namespace korvana
