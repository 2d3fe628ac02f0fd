/*
 * Reads and writes the rows of Firmy, turning SQL rows into FirmRow and FirmListing values and a
 * FirmRow into bound parameters. Full rows go through one field list that reading and binding both
 * walk, so the SQL column order and that list must stay in step. Lookup by name uses the czech
 * collation and settles on one row; update and remove choose theirs by the same condition and
 * order as find. The directory and list reads go by rowid instead.
 */
#include "store/firms.h"

#include "store/columns.h"
#include "store/database.h"
#include "store/error.h"

#include <algorithm>
#include <array>

namespace korvana {
namespace {

// The row's fields in the order of KORVANA_FIRMY_COLUMNS.
template <class Row> auto fieldsOf(Row& f) {
    // A field's place here is its column number: Firma is result column 0 and parameter ?1,
    // KonstSymbol column 17 and ?18. Swapping two entries still compiles, since all are QString,
    // but would store texts under the wrong columns.
    return std::array{&f.Firma,     &f.Ulice,     &f.PSC,        &f.Okres, &f.Stat,
                      &f.ICO,       &f.DIC,       &f.Tel1,       &f.Tel2,  &f.Fax,
                      &f.Email,     &f.Web,       &f.Poznamka,   &f.Banka, &f.KodBanky,
                      &f.CisloUctu, &f.VarSymbol, &f.KonstSymbol};
}

FirmRow readFirm(SQLite::Statement& st) {
    FirmRow f;
    int index = 0;
    for (QString* field : fieldsOf(f))
        *field = columnText(st, index++);
    return f;
}

void bindFirm(SQLite::Statement& st, const FirmRow& f) {
    // Parameters count from 1, result columns from 0. The 18 fields take ?1 to ?18, which leaves
    // ?19 for update.
    int index = 1;
    for (const QString* field : fieldsOf(f))
        bindText(st, index++, *field);
}

// The row a statement with RETURNING rowid wrote; the statement is stepped to its end, so the
// write is complete when this returns.
std::int64_t writtenRow(SQLite::Statement& q) {
    // Stays 0 when the statement wrote no row; update and remove take that as the record being
    // gone.
    std::int64_t row = 0;
    while (q.executeStep())
        row = q.getColumn(0).getInt64();
    return row;
}

} // namespace

QStringList FirmStore::names() const {
    QStringList result;
    auto q = db_.query("SELECT Firma FROM Firmy ORDER BY Firma COLLATE czech");
    while (q->executeStep())
        result.append(columnText(*q, 0));
    return result;
}

std::vector<FirmRow> FirmStore::all() const {
    std::vector<FirmRow> result;
    auto q = db_.query("SELECT " KORVANA_FIRMY_COLUMNS " FROM Firmy ORDER BY Firma COLLATE czech");
    while (q->executeStep())
        result.push_back(readFirm(*q));
    return result;
}

// Pages by rowid: the caller passes the last rowid it got as the next afterRowId. With rows 1, 4
// and 9 and a limit of 2, starting after 0 gives 1 and 4, and starting after 4 gives 9. A row
// deleted between two steps does not shift the rest, as it would with an offset.
std::vector<std::pair<std::int64_t, FirmRow>> FirmStore::directoryRowsAfter(std::int64_t afterRowId,
                                                                            int limit) const {
    std::vector<std::pair<std::int64_t, FirmRow>> result;
    // SQLite takes a negative LIMIT as no limit; the clamp keeps such a value from turning into a
    // huge size_t.
    result.reserve(std::size_t(std::max(limit, 0)));
    db_.forEachRow(
        "SELECT rowid, Firma, Ulice, PSC, Okres, ICO, DIC, Tel1 FROM Firmy "
        "WHERE rowid > ?1 ORDER BY rowid LIMIT ?2",
        {afterRowId, limit}, [&](const RawRow& row) {
            FirmRow f;
            // Column 0 is the rowid, so the texts start at 1, in the order of this SELECT rather
            // than of fieldsOf.
            int column = 1;
            for (QString* field : {&f.Firma, &f.Ulice, &f.PSC, &f.Okres, &f.ICO, &f.DIC, &f.Tel1})
                *field = row.text(column++);
            result.emplace_back(row.integer(0), std::move(f));
        });
    return result;
}

std::optional<FirmRow> FirmStore::find(const QString& name) const {
    auto q = db_.query(
        "SELECT " KORVANA_FIRMY_COLUMNS
        " FROM Firmy WHERE Firma = ?1 COLLATE czech ORDER BY Firma COLLATE czech LIMIT 1");
    bindText(*q, 1, name);
    if (!q->executeStep())
        return std::nullopt;
    return readFirm(*q);
}

bool FirmStore::exists(const QString& name) const {
    auto q = db_.query("SELECT 1 FROM Firmy WHERE Firma = ?1 COLLATE czech LIMIT 1");
    bindText(*q, 1, name);
    return q->executeStep();
}

bool FirmStore::any() const {
    auto q = db_.query("SELECT EXISTS (SELECT 1 FROM Firmy)");
    return q->executeStep() && q->getColumn(0).getInt() != 0;
}

std::optional<FirmRow> FirmStore::findRow(std::int64_t rowId) const {
    auto q = db_.query("SELECT " KORVANA_FIRMY_COLUMNS " FROM Firmy WHERE rowid = ?1");
    q->bind(1, rowId);
    if (!q->executeStep())
        return std::nullopt;
    return readFirm(*q);
}

namespace {

// The columns of a FirmListing, in the order readListing reads them.
#define FIRM_LISTING "SELECT rowid, Firma, ICO, Okres, Ulice FROM Firmy"

// Fills the aggregate by position, so the SELECT order has to match the members of FirmListing:
// rowId, Firma, ICO, Okres, Ulice.
FirmListing readListing(const RawRow& row) {
    return {row.integer(0), row.text(1), row.text(2), row.text(3), row.text(4)};
}

} // namespace

std::vector<FirmListing> FirmStore::listing() const {
    std::vector<FirmListing> result;
    db_.forEachRow(FIRM_LISTING, [&](const RawRow& row) { result.push_back(readListing(row)); });
    return result;
}

std::vector<FirmListing> FirmStore::nameListingAfter(std::int64_t afterRowId, int limit) const {
    std::vector<FirmListing> result;
    result.reserve(std::size_t(std::max(limit, 0)));
    db_.forEachRow("SELECT rowid, Firma FROM Firmy WHERE rowid > ?1 ORDER BY rowid LIMIT ?2",
                   {afterRowId, limit}, [&](const RawRow& row) {
                       result.push_back({row.integer(0), row.text(1), {}, {}, {}});
                   });
    return result;
}

std::optional<FirmListing> FirmStore::listingOf(std::int64_t rowId) const {
    std::optional<FirmListing> result;
    db_.forEachRow(FIRM_LISTING " WHERE rowid = ?1", {rowId},
                   [&](const RawRow& row) { result = readListing(row); });
    return result;
}

std::int64_t FirmStore::insert(const FirmRow& firm) {
    auto q = db_.query(
        "INSERT INTO Firmy (" KORVANA_FIRMY_COLUMNS ") "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)");
    bindFirm(*q, firm);
    q->exec();
    return db_.sql().getLastInsertRowid();
}

// The subquery settles on one rowid first, so of two names the collation holds equal, such as ABC
// and abc, one row alone is rewritten. With no match it gives NULL, no rowid equals NULL, and
// writtenRow returns 0.
std::int64_t FirmStore::update(const QString& oldName, const FirmRow& firm) {
    auto q = db_.query(
        "UPDATE Firmy SET Firma = ?1, Ulice = ?2, PSC = ?3, Okres = ?4, Stat = ?5, ICO = ?6, "
        "DIC = ?7, Tel1 = ?8, Tel2 = ?9, Fax = ?10, Email = ?11, Web = ?12, Poznamka = ?13, "
        "Banka = ?14, KodBanky = ?15, CisloUctu = ?16, VarSymbol = ?17, KonstSymbol = ?18 "
        "WHERE rowid = (SELECT rowid FROM Firmy WHERE Firma = ?19 COLLATE czech "
        "ORDER BY Firma COLLATE czech LIMIT 1) RETURNING rowid");
    bindFirm(*q, firm);
    // ?1 already carries the new name, which may differ from the one the row is found by.
    bindText(*q, 19, oldName);
    const std::int64_t row = writtenRow(*q);
    if (row == 0)
        throw RecordChangedElsewhere(
            QStringLiteral("Firma „%1“ byla mezitím jinde změněna nebo odstraněna. Změny nebyly "
                           "uloženy.")
                .arg(oldName));
    return row;
}

std::int64_t FirmStore::remove(const QString& name) {
    auto q = db_.query(
        "DELETE FROM Firmy WHERE rowid = (SELECT rowid FROM Firmy WHERE Firma = ?1 COLLATE czech "
        "ORDER BY Firma COLLATE czech LIMIT 1) RETURNING rowid");
    // The row is chosen as in update, so names that differ in case alone lose one row per call.
    bindText(*q, 1, name);
    const std::int64_t row = writtenRow(*q);
    if (row == 0)
        throw RecordChangedElsewhere(
            QStringLiteral("Firma „%1“ byla mezitím jinde změněna nebo odstraněna. Nic nebylo "
                           "odstraněno.")
                .arg(name));
    return row;
}

} // namespace korvana
