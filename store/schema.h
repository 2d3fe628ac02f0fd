#pragma once

#include <QString>

#include <array>
#include <optional>

namespace SQLite {
class Database;
}

namespace korvana::schema {

// Column names of the three tables in creation order.
inline constexpr std::array<const char*, 27> kFakturyColumns = {
    "IDFaktury", "FirmaD", "UliceD", "PSCD", "OkresD", "ICOD", "DICD", "Tel1D", "FaxD",
    "KodBankyD", "CisloUctuD", "BankaD", "FirmaO", "UliceO", "PSCO", "OkresO", "ICOO", "DICO",
    "DatumVystaveni", "DatumUZP", "ZpusobPlatby", "WebD", "Text1", "Text2", "Text3", "Text4", "Text5"};

inline constexpr std::array<const char*, 23> kFirmyColumns = {
    "Firma", "Ulice", "PSC", "Okres", "Stat", "ICO", "DIC", "Tel1", "Tel2", "Fax", "Email", "Web",
    "Poznamka", "Banka", "KodBanky", "CisloUctu", "VarSymbol", "KonstSymbol", "Text1", "Text2",
    "Text3", "Text4", "Text5"};

inline constexpr std::array<const char*, 14> kPolozkyColumns = {
    "IDFaktury", "IDPolozky", "NazevPolozky", "PocetMJ", "MJ", "CenaZaMJ", "DPH", "CelkemBezDPH",
    "CelkemSDPH", "Text1", "Text2", "Text3", "Text4", "Text5"};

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
