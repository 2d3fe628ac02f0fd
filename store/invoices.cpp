/*
 * Stores invoice headers in Faktury and keeps the items in Polozky in line with them. The three
 * row types share one reader, readRow, which takes the number from column 0 and the texts in the
 * order the matching textFieldsOf gives. The sliced reads hand back whole groups of one number, so
 * a caller goes on from the last number it got. Changing a number, copying and removing touch both
 * tables and run in one transaction, where a throw undoes the earlier steps.
 */
#include "store/invoices.h"

#include "store/columns.h"
#include "store/database.h"
#include "store/error.h"

#include <algorithm>
#include <array>
#include <functional>

namespace korvana {
namespace {

// The columns of an InvoiceRow: the first layout's, then the due date. The ISDOC UUID and the
// paid date are not among them: each is read and written on its own (store/isdoc_uuids.h,
// paidDate and setPaidDate), so saving an edited invoice leaves them as they are and a copy
// starts without them.
#define INVOICE_COLUMNS KORVANA_FAKTURY_COLUMNS ", DatumSplatnosti"

// The 22 text fields in the order of INVOICE_COLUMNS, after IDFaktury.
template <class Row> auto textFieldsOf(Row& r) {
    // Place 0 here is result column 1 and parameter ?2, as the number comes first;
    // DatumSplatnosti, the 22nd, is column 22 and ?23. The template serves readRow with a plain
    // row and bindInvoice with a const one.
    return std::array{
        &r.FirmaD,   &r.UliceD,       &r.PSCD,      &r.OkresD,         &r.ICOD,   &r.DICD,
        &r.Tel1D,    &r.FaxD,         &r.KodBankyD, &r.CisloUctuD,     &r.BankaD, &r.FirmaO,
        &r.UliceO,   &r.PSCO,         &r.OkresO,    &r.ICOO,           &r.DICO,   &r.DatumVystaveni,
        &r.DatumUZP, &r.ZpusobPlatby, &r.WebD,      &r.DatumSplatnosti};
}

// For this row type the compiler prefers this plain overload to the template. Its order is that of
// the SELECT in searchRows and searchRowsOf.
auto textFieldsOf(InvoiceSearchRow& r) {
    return std::array{&r.FirmaO, &r.ICOO, &r.DatumVystaveni};
}
auto textFieldsOf(InvoiceDueRow& r) {
    return std::array{&r.DatumSplatnosti, &r.DatumUhrady};
}

// The row at `st`: the number, then the text fields in the order of textFieldsOf.
template <class Row> Row readRow(SQLite::Statement& st) {
    Row row;
    row.IDFaktury = st.getColumn(0).getInt();
    int index = 1;
    for (QString* field : textFieldsOf(row))
        *field = columnText(st, index++);
    return row;
}

void bindInvoice(SQLite::Statement& st, const InvoiceRow& invoice) {
    // ?1 to ?23 are taken here, so update puts the old number in ?24.
    st.bind(1, invoice.IDFaktury);
    int index = 2;
    for (const QString* field : textFieldsOf(invoice))
        bindText(st, index++, *field);
}

// Reads the rows of `sql` (the number bound to ?1, the limit to ?2 when there is one), each
// as a number and the texts of the row type. A full slice may end inside the rows of its last
// number: those are read again whole through `allOf`.
template <class Row>
std::vector<Row> slice(Database& db, const char* sql, std::int64_t from, int limit,
                       const std::function<std::vector<Row>(std::int32_t)>& allOf) {
    // With a limit of 3 and rows numbered 5, 6, 6, 6, the query gives 5, 6, 6; both 6s are
    // dropped, allOf reads all three, and the result is 5, 6, 6, 6. So a slice can be longer than
    // the limit, and the next one, starting after 6, misses no row.
    std::vector<Row> rows;
    rows.reserve(std::size_t(std::max(limit, 1)));
    auto q = db.query(sql);
    q->bind(1, from);
    // A negative limit marks SQL without ?2, so there is nothing to bind.
    if (limit >= 0)
        q->bind(2, limit);
    while (q->executeStep())
        rows.push_back(readRow<Row>(*q));
    // Fewer rows than the limit mean the table ended, so the last number is complete. The
    // single-number reads pass no limit and an empty allOf, so the second read ends there.
    if (limit >= 0 && int(rows.size()) == limit && allOf) {
        const std::int32_t last = rows.back().IDFaktury;
        while (!rows.empty() && rows.back().IDFaktury == last)
            rows.pop_back();
        const std::vector<Row> group = allOf(last);
        rows.insert(rows.end(), group.begin(), group.end());
    }
    return rows;
}

} // namespace

std::vector<std::int32_t> InvoiceStore::numbers() const {
    std::vector<std::int32_t> result;
    auto q = db_.query("SELECT IDFaktury FROM Faktury ORDER BY IDFaktury");
    while (q->executeStep())
        result.push_back(q->getColumn(0).getInt());
    return result;
}

std::vector<std::int32_t> InvoiceStore::numbers(int offset, int limit) const {
    std::vector<std::int32_t> result;
    result.reserve(static_cast<std::size_t>(std::max(limit, 0)));
    auto q = db_.query("SELECT IDFaktury FROM Faktury ORDER BY IDFaktury LIMIT ?1 OFFSET ?2");
    // The SQL names the limit first, the reverse of this method's parameters.
    q->bind(1, limit);
    q->bind(2, offset);
    while (q->executeStep())
        result.push_back(q->getColumn(0).getInt());
    return result;
}

// The start is 64 bits wide, so a first slice can begin below the lowest 32-bit number. Rows whose
// number is NULL fail the comparison and appear in no slice.
std::vector<InvoiceSearchRow> InvoiceStore::searchRows(std::int64_t after, int limit) const {
    return slice<InvoiceSearchRow>(
        db_,
        "SELECT IDFaktury, FirmaO, ICOO, DatumVystaveni FROM Faktury WHERE IDFaktury > ?1 "
        "ORDER BY IDFaktury LIMIT ?2",
        after, limit, [this](std::int32_t number) { return searchRowsOf(number); });
}

std::vector<InvoiceSearchRow> InvoiceStore::searchRowsOf(std::int32_t number) const {
    return slice<InvoiceSearchRow>(
        db_, "SELECT IDFaktury, FirmaO, ICOO, DatumVystaveni FROM Faktury WHERE IDFaktury = ?1",
        number, -1, {});
}

std::vector<InvoiceDueRow> InvoiceStore::dueRows(std::int64_t after, int limit) const {
    return slice<InvoiceDueRow>(db_,
                                "SELECT IDFaktury, DatumSplatnosti, DatumUhrady FROM Faktury "
                                "WHERE IDFaktury > ?1 ORDER BY IDFaktury LIMIT ?2",
                                after, limit,
                                [this](std::int32_t number) { return dueRowsOf(number); });
}

std::vector<InvoiceDueRow> InvoiceStore::dueRowsOf(std::int32_t number) const {
    return slice<InvoiceDueRow>(
        db_, "SELECT IDFaktury, DatumSplatnosti, DatumUhrady FROM Faktury WHERE IDFaktury = ?1",
        number, -1, {});
}

int InvoiceStore::count() const {
    auto q = db_.query("SELECT count(*) FROM Faktury");
    return q->executeStep() ? q->getColumn(0).getInt() : 0;
}

// Counts the rows sorted before the number, which gives its index in numbers(). With rows NULL, 3,
// 5, 5, 8, position(5) is 1 + 1 = 2, the first 5, and position(6) is 1 + 3 = 4, the 8. NULL needs
// its own count because NULL < ?1 is never true.
int InvoiceStore::position(std::int32_t number) const {
    // A row without a number sorts first.
    auto q = db_.query("SELECT (SELECT count(*) FROM Faktury WHERE IDFaktury IS NULL) + "
                       "(SELECT count(*) FROM Faktury WHERE IDFaktury < ?1)");
    q->bind(1, number);
    return q->executeStep() ? q->getColumn(0).getInt() : 0;
}

std::optional<InvoiceRow> InvoiceStore::find(std::int32_t number) const {
    auto q = db_.query("SELECT " INVOICE_COLUMNS
                       " FROM Faktury WHERE IDFaktury = ?1 ORDER BY IDFaktury LIMIT 1");
    q->bind(1, number);
    if (!q->executeStep())
        return std::nullopt;
    return readRow<InvoiceRow>(*q);
}

// BETWEEN takes in both ends, so first above last gives no rows. Rows of one number follow in
// rowid order, which IsdocUuidStore::inRange repeats.
std::vector<InvoiceRow> InvoiceStore::inRange(std::int32_t first, std::int32_t last) const {
    std::vector<InvoiceRow> result;
    // In the index's order, as find reads it.
    auto q = db_.query("SELECT " INVOICE_COLUMNS
                       " FROM Faktury WHERE IDFaktury BETWEEN ?1 AND ?2 ORDER BY IDFaktury, rowid");
    q->bind(1, first);
    q->bind(2, last);
    while (q->executeStep())
        result.push_back(readRow<InvoiceRow>(*q));
    return result;
}

bool InvoiceStore::exists(std::int32_t number) const {
    auto q = db_.query("SELECT 1 FROM Faktury WHERE IDFaktury = ?1 LIMIT 1");
    q->bind(1, number);
    return q->executeStep();
}

std::int64_t InvoiceStore::nextNumber() const {
    auto q = db_.query("SELECT IDFaktury FROM Faktury ORDER BY IDFaktury DESC LIMIT 1");
    if (!q->executeStep())
        return 1;
    // Added in 64 bits: after 2147483647 this gives 2147483648 instead of overflowing. That value
    // no longer fits InvoiceRow::IDFaktury, so the caller has to check the range before storing it
    // there.
    return q->getColumn(0).getInt64() + 1;
}

std::optional<QString> InvoiceStore::lastPaymentMethod() const {
    auto q = db_.query("SELECT ZpusobPlatby FROM Faktury ORDER BY IDFaktury DESC LIMIT 1");
    if (!q->executeStep())
        return std::nullopt;
    return columnText(*q, 0);
}

void InvoiceStore::insert(const InvoiceRow& invoice) {
    auto q = db_.query(
        "INSERT INTO Faktury (" INVOICE_COLUMNS ") VALUES "
        "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, "
        "?20, ?21, ?22, ?23)");
    bindInvoice(*q, invoice);
    q->exec();
}

void InvoiceStore::update(std::int32_t oldNumber, const InvoiceRow& invoice) {
    db_.transaction([&] {
        {
            auto q = db_.query(
                "UPDATE Faktury SET IDFaktury = ?1, FirmaD = ?2, UliceD = ?3, PSCD = ?4, OkresD = "
                "?5, ICOD = ?6, "
                "DICD = ?7, Tel1D = ?8, FaxD = ?9, KodBankyD = ?10, CisloUctuD = ?11, BankaD = "
                "?12, FirmaO = ?13, "
                "UliceO = ?14, PSCO = ?15, OkresO = ?16, ICOO = ?17, DICO = ?18, DatumVystaveni = "
                "?19, "
                "DatumUZP = ?20, ZpusobPlatby = ?21, WebD = ?22, DatumSplatnosti = ?23 "
                "WHERE rowid = (SELECT rowid FROM Faktury WHERE IDFaktury = ?24 LIMIT 1)");
            bindInvoice(*q, invoice);
            q->bind(24, oldNumber);
            // exec returns the count of changed rows. Throwing here leaves the lambda before the
            // items are renumbered.
            if (q->exec() == 0)
                throw RecordChangedElsewhere(
                    QStringLiteral("Faktura č. %1 byla mezitím jinde změněna nebo odstraněna. "
                                   "Změny nebyly uloženy.")
                        .arg(oldNumber));
        }
        // Items point to their invoice by number alone, so going from 12 to 15 has to move those
        // under 12 as well.
        if (invoice.IDFaktury != oldNumber) {
            auto q = db_.query("UPDATE Polozky SET IDFaktury = ?1 WHERE IDFaktury = ?2");
            q->bind(1, invoice.IDFaktury);
            q->bind(2, oldNumber);
            q->exec();
        }
    });
}

void InvoiceStore::insertCopy(const InvoiceRow& header, std::int32_t from) {
    db_.transaction([&] {
        insert(header);
        // The copy stays inside SQLite, so the stored totals are carried over and not computed
        // again. ?1 takes the place of IDFaktury as the first column. ORDER BY makes the new rows
        // follow the old order, as rowid decides between items of equal IDPolozky when they are
        // read.
        auto q =
            db_.query("INSERT INTO Polozky (" KORVANA_POLOZKY_COLUMNS ") SELECT ?1, "
                      "IDPolozky, NazevPolozky, PocetMJ, MJ, CenaZaMJ, DPH, CelkemBezDPH, "
                      "CelkemSDPH FROM Polozky WHERE IDFaktury = ?2 ORDER BY IDPolozky, rowid");
        q->bind(1, header.IDFaktury);
        q->bind(2, from);
        q->exec();
    });
}

QString InvoiceStore::paidDate(std::int32_t number) const {
    auto q = db_.query(
        "SELECT DatumUhrady FROM Faktury WHERE IDFaktury = ?1 ORDER BY IDFaktury LIMIT 1");
    q->bind(1, number);
    return q->executeStep() ? columnText(*q, 0) : QString();
}

void InvoiceStore::setPaidDate(std::int32_t number, const QString& date) {
    auto q = db_.query("UPDATE Faktury SET DatumUhrady = ?1 "
                       "WHERE rowid = (SELECT rowid FROM Faktury WHERE IDFaktury = ?2 LIMIT 1)");
    bindText(*q, 1, date);
    q->bind(2, number);
    // SQLite counts a matched row as changed even when the value is the same, so storing the same
    // date twice does not throw.
    if (q->exec() == 0)
        throw RecordChangedElsewhere(
            QStringLiteral("Faktura č. %1 byla mezitím jinde změněna nebo odstraněna. Datum "
                           "úhrady nebylo uloženo.")
                .arg(number));
}

void InvoiceStore::remove(std::int32_t number) {
    db_.transaction([&] {
        {
            auto q = db_.query("DELETE FROM Polozky WHERE IDFaktury = ?1");
            q->bind(1, number);
            q->exec();
        }
        // Takes every row with this number, unlike update, which rewrites one: the items are gone
        // by number, so no row may stay behind without them.
        auto q = db_.query("DELETE FROM Faktury WHERE IDFaktury = ?1");
        q->bind(1, number);
        // Its items were deleted above; the rollback brings them back.
        if (q->exec() == 0)
            throw RecordChangedElsewhere(
                QStringLiteral("Faktura č. %1 byla mezitím jinde změněna nebo odstraněna. Nic "
                               "nebylo odstraněno.")
                    .arg(number));
    });
}

} // namespace korvana
