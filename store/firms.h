#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvana {

class Database;

// One row of Firmy as the program reads and writes it: the 18 columns the firm editor owns.
struct FirmRow {
    QString Firma, Ulice, PSC, Okres, Stat, ICO, DIC, Tel1, Tel2, Fax, Email, Web, Poznamka, Banka,
        KodBanky, CisloUctu, VarSymbol, KonstSymbol;
    bool operator==(const FirmRow&) const = default;
};

// Firmy. Names compare and sort by the Czech collation: case does not count, accents do.
class FirmStore {
public:
    explicit FirmStore(Database& db) : db_(db) {}

    // Every firm name in Czech order.
    QStringList names() const;
    // Every firm in Czech order of its name.
    std::vector<FirmRow> all() const;
    // The first firm whose name equals `name` without regard to letter case.
    std::optional<FirmRow> find(const QString& name) const;
    bool exists(const QString& name) const;
    // Whether the first name in Czech order is a non-empty one, i.e. whether the refilled list
    // would show a firm, found without ordering the names: an empty name sorts first.
    bool firstHasName() const;

    void insert(const FirmRow& firm);
    // Rewrites the one row named `oldName` (all 18 columns, the name included).
    // Throws RecordChangedElsewhere when there is no such row.
    void update(const QString& oldName, const FirmRow& firm);
    // Deletes the one row named `name`. Throws RecordChangedElsewhere when there is no such row.
    void remove(const QString& name);

private:
    Database& db_;
};

} // namespace korvana
