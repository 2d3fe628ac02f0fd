#pragma once

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvana {

class Database;

// The ISDOC UUID of each invoice (Faktury.IsdocUUID): made the first time the invoice is exported,
// or is issued in a period being exported, and kept, so every later export of it, and one after a
// backup and restore, carries the same one.
class IsdocUuidStore {
public:
    explicit IsdocUuidStore(Database& db) : db_(db) {}

    // The invoice's UUID, made and stored when it has none yet. Nothing when there is no such
    // invoice.
    std::optional<QUuid> of(std::int32_t invoice);
    // Gives each of `invoices` that has none its UUID, all in one transaction.
    void giveEach(const std::vector<std::int32_t>& invoices);

    struct Stored {
        std::int32_t invoice = 0;
        QUuid uuid; // null when the invoice has none
    };
    // The stored UUID of every invoice numbered `first` to `last`, in the order of
    // InvoiceStore::inRange; none is made.
    std::vector<Stored> inRange(std::int32_t first, std::int32_t last);

private:
    Database& db_;
};

// An invoice number and its stored date of issue, as text.
struct IssuedInvoice {
    std::int32_t number = 0;
    QString issued;
    bool hasUuid = false; // its ISDOC UUID is stored already
};

// Every invoice with its DatumVystaveni, by ascending number (two rows of one number in the order
// InvoiceStore::find takes them).
std::vector<IssuedInvoice> issueDates(Database& db);

} // namespace korvana
