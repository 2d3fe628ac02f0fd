#pragma once

#include <QString>

#include <optional>

namespace SQLite {
class Database;
}

namespace korvana::schema {

// VytvoreniDatabaze: a new database file at `path` holding the three empty tables. The file is
// written beside `path` and renamed into place, so a failed creation leaves no half-made file.
// Throws StoreError on failure.
void VytvoreniDatabaze(const QString& path);

// Why the three tables in the schema `schemaName` of `db` cannot hold the program's data, in
// Czech, or nothing when they can: each must be an ordinary table with a rowid (the stores
// address rows by it), hold every column the program reads and writes, and compute none of
// them (a computed column would run the file's own code on every read). Reads only the schema.
std::optional<QString> unusableTables(SQLite::Database& db, const char* schemaName = "main");

} // namespace korvana::schema
