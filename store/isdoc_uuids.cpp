/*
 * Hands out one lasting UUID per invoice and reads those stored. The helper stored tells apart
 * three cases that of and giveEach act on: nothing when the invoice is missing, a null UUID when
 * it has none yet, else the UUID itself; give is called for the second case alone. inRange and
 * issueDates write nothing.
 */
#include "store/isdoc_uuids.h"

#include "store/database.h"
#include "store/error.h"

namespace korvana {
namespace {

// The stored UUID; a null one when there is none or the text is not one.
std::optional<QUuid> stored(Database& db, std::int32_t invoice) {
    auto q = db.query("SELECT IsdocUUID FROM Faktury WHERE IDFaktury = ?1 LIMIT 1");
    q->bind(1, invoice);
    if (!q->executeStep())
        return std::nullopt;
    // fromString gives a null UUID for text it cannot parse, so such text counts as none and gets
    // replaced.
    return QUuid::fromString(columnText(*q, 0));
}

QUuid give(Database& db, std::int32_t invoice) {
    const QUuid made = QUuid::createUuid();
    // Writes to every row with this number, so rows sharing one get the same UUID.
    auto q = db.query("UPDATE Faktury SET IsdocUUID = ?2 WHERE IDFaktury = ?1");
    q->bind(1, invoice);
    bindText(*q, 2, made.toString(QUuid::WithoutBraces));
    if (q->exec() == 0)
        throw StoreError(QStringLiteral("Faktura č. %1 již neexistuje.").arg(invoice));
    return made;
}

} // namespace

std::optional<QUuid> IsdocUuidStore::of(std::int32_t invoice) {
    const std::optional<QUuid> uuid = stored(db_, invoice);
    if (!uuid || !uuid->isNull())
        return uuid;
    return give(db_, invoice);
}

void IsdocUuidStore::giveEach(const std::vector<std::int32_t>& invoices) {
    db_.transaction([&] {
        // A missing invoice is skipped without an error, and a number listed twice keeps the UUID
        // from its first turn.
        for (std::int32_t invoice : invoices)
            if (const std::optional<QUuid> uuid = stored(db_, invoice); uuid && uuid->isNull())
                give(db_, invoice);
    });
}

std::vector<IsdocUuidStore::Stored> IsdocUuidStore::inRange(std::int32_t first, std::int32_t last) {
    std::vector<Stored> out;
    auto q = db_.query("SELECT IDFaktury, IsdocUUID FROM Faktury WHERE IDFaktury BETWEEN ?1 AND ?2 "
                       "ORDER BY IDFaktury, rowid");
    q->bind(1, first);
    q->bind(2, last);
    while (q->executeStep())
        out.push_back({q->getColumn(0).getInt(), QUuid::fromString(columnText(*q, 1))});
    return out;
}

std::vector<IssuedInvoice> issueDates(Database& db) {
    std::vector<IssuedInvoice> out;
    auto q = db.query(
        "SELECT IDFaktury, DatumVystaveni, IsdocUUID FROM Faktury ORDER BY IDFaktury, rowid");
    while (q->executeStep())
        out.push_back({q->getColumn(0).getInt(), columnText(*q, 1),
                       !QUuid::fromString(columnText(*q, 2)).isNull()});
    return out;
}

} // namespace korvana
