#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace korvana {

class Database;

// One row of Firmy as the program reads and writes it: the 18 columns the firm editor owns.
struct FirmRow {
    QString Firma, Ulice, PSC, Okres, Stat, ICO, DIC, Tel1, Tel2, Fax, Email, Web, Poznamka, Banka,
        KodBanky, CisloUctu, VarSymbol, KonstSymbol;
    bool operator==(const FirmRow&) const = default;
};

// What the firm list shows and searches of one firm, with the row's identity in the file.
struct FirmListing {
    std::int64_t rowId = 0;
    QString Firma, ICO, Okres, Ulice;
};

// Firmy. Names compare and sort by the Czech collation: case does not count, accents do.
class FirmStore {
public:
    explicit FirmStore(Database& db) : db_(db) {}

    // Every firm name in Czech order.
    QStringList names() const;
    // Every firm in Czech order of its name.
    std::vector<FirmRow> all() const;
    // Up to `limit` firms whose rows come after `afterRowId`, in the order of their rows, with
    // the columns the firm directory prints (Firma, Ulice, PSC, Okres, ICO, DIC, Tel1; the others
    // empty): a long read in steps, each short.
    std::vector<std::pair<std::int64_t, FirmRow>> directoryRowsAfter(std::int64_t afterRowId,
                                                                     int limit) const;
    // The first firm whose name equals `name` without regard to letter case.
    std::optional<FirmRow> find(const QString& name) const;
    bool exists(const QString& name) const;
    // The row `rowId`, when it is still there.
    std::optional<FirmRow> findRow(std::int64_t rowId) const;
    // Every firm's listing, in no particular order: the list orders them itself.
    std::vector<FirmListing> listing() const;
    // Up to `limit` names (the other fields empty) of the rows after `afterRowId`, in the order
    // of their rows: the names of a list that is not searched, read in short steps.
    std::vector<FirmListing> nameListingAfter(std::int64_t afterRowId, int limit) const;
    std::optional<FirmListing> listingOf(std::int64_t rowId) const;
    // Whether the table holds a row; found without reading the rows.
    bool any() const;

    // Each returns the row it wrote or deleted (0 for none), so the list can follow that one row.
    std::int64_t insert(const FirmRow& firm);
    // Rewrites the one row named `oldName` (all 18 columns, the name included).
    // Throws RecordChangedElsewhere when there is no such row.
    std::int64_t update(const QString& oldName, const FirmRow& firm);
    // Deletes the one row named `name`. Throws RecordChangedElsewhere when there is no such row.
    std::int64_t remove(const QString& name);

private:
    Database& db_;
};

} // namespace korvana
