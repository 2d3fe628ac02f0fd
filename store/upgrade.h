#pragma once

#include "store/columns.h"

#include <QString>
#include <QStringList>

#include <iterator>

namespace SQLite {
class Database;
}

namespace korvana {
class Database;
}

// The stored layout grows by numbered steps. A file carries the number of the last step it has
// had as its schema version (PRAGMA user_version): every file in the first layout, and every file
// written before the steps began, has version 0. Start-up brings an older file up to date in one
// transaction; a file of a newer version than this program knows is refused untouched.
namespace korvana::upgrade {

// One step: a column added empty to every row there is (always added only when missing), then
// any statements the step runs. A new step is one more line at the end of kSteps.
struct Step {
    const char* table;
    const char* column;
    const char* type;
    const char* sql; // nullptr: none
};

// The program's indexes, on the integer keys: a file in the first layout has none, and every
// selection of an invoice's items would scan them all.
inline constexpr const char* kIndexes =
    "CREATE INDEX IF NOT EXISTS Faktury_IDFaktury ON Faktury (IDFaktury);"
    "CREATE INDEX IF NOT EXISTS Polozky_IDFaktury ON Polozky (IDFaktury, IDPolozky);";

// kSteps[i] takes a file from version i to version i + 1.
inline constexpr Step kSteps[] = {
    {"Faktury", "DatumSplatnosti", "TEXT", kIndexes},
    // The ISDOC UUID, made when the invoice is first exported (store/isdoc_uuids.h).
    {"Faktury", "IsdocUUID", "TEXT", nullptr},
    // The paid date, a short date as DatumVystaveni; empty while the invoice is unpaid.
    {"Faktury", "DatumUhrady", "TEXT", nullptr},
};

// The version this program writes.
inline constexpr int kVersion = static_cast<int>(std::size(kSteps));

// The columns the steps add to `table`, in the order they were added.
QStringList addedColumns(const OwnedTable& table);

// The columns of `table` in the schema `schemaName` of `db` that a copy of its rows carries:
// every column the first layout has, then each column a step adds that is there (an older file
// lacks them; its rows get them empty).
QStringList carriedColumns(SQLite::Database& db, const char* schemaName, const OwnedTable& table);

// The schema version of the main database of `db`.
int version(SQLite::Database& db);

// Runs the steps after `from` on `db`, in the caller's transaction, and sets the version.
void runSteps(SQLite::Database& db, int from);

// Brings the open database file up to the current version: refuses a version this program does
// not know and tables that cannot hold its data (whatever the version), then runs the missing
// steps in one transaction.
// Throws StoreError with a Czech text naming the file; the file is then as it was (the engine
// rolls back a half-done step, and a journal a failed rollback leaves is rolled back when the
// file is next opened).
void bringUpToDate(Database& db);

} // namespace korvana::upgrade
