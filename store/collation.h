#pragma once

#include <QByteArray>
#include <QStringList>
#include <QStringView>

struct sqlite3;

namespace korvana {

// Name of the Czech collation that every connection carries; queries name it, the stored schema
// does not, so the file opens in any SQLite tool.
inline constexpr const char* kCzech = "czech";

// Registers the ICU cs_CZ collation at secondary strength (case does not count, accents do, "ch"
// sorts after "h") on `db` under kCzech. Throws when ICU or SQLite refuse.
void registerCzechCollation(sqlite3* db);

// Compares two UTF-8 texts the way the collation does (<0, 0, >0).
int compareCzech(const char* a, int lengthA, const char* b, int lengthB);

// The collation's sort key of `text`: two keys compare byte by byte as their texts compare, so a
// long list is ordered once per text instead of once per comparison.
QByteArray czechSortKey(QStringView text);

// `texts` in the collation's order (the editors' sorted combo lists).
QStringList sortedCzech(QStringList texts);

} // namespace korvana
