/*
 * Lays out new database files and judges whether the tables found in a file can take the program's
 * rows. The judging walks the owned tables and stops at the first problem, which comes back as a
 * Czech phrase for the caller to put into its own message. Creation works under a separate file
 * name and passes its result through the upgrade steps, so new and older files reach one layout.
 */
#include "store/schema.h"

#include "store/columns.h"
#include "store/error.h"
#include "store/upgrade.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace korvana::schema {
namespace {

// The first layout: Long -> INTEGER, Double -> REAL, Text and Memo -> TEXT. No keys, defaults or
// checks: the program's routines keep the rules. A new file then has every upgrade step, the
// indexes on the integer keys among them, so it is laid out as an upgraded one is.
constexpr const char* kCreate = R"sql(
CREATE TABLE Faktury (
    IDFaktury INTEGER, FirmaD TEXT, UliceD TEXT, PSCD TEXT, OkresD TEXT, ICOD TEXT, DICD TEXT,
    Tel1D TEXT, FaxD TEXT, KodBankyD TEXT, CisloUctuD TEXT, BankaD TEXT, FirmaO TEXT, UliceO TEXT,
    PSCO TEXT, OkresO TEXT, ICOO TEXT, DICO TEXT, DatumVystaveni TEXT, DatumUZP TEXT,
    ZpusobPlatby TEXT, WebD TEXT, Text1 TEXT, Text2 TEXT, Text3 TEXT, Text4 TEXT, Text5 TEXT);
CREATE TABLE Firmy (
    Firma TEXT, Ulice TEXT, PSC TEXT, Okres TEXT, Stat TEXT, ICO TEXT, DIC TEXT, Tel1 TEXT,
    Tel2 TEXT, Fax TEXT, Email TEXT, Web TEXT, Poznamka TEXT, Banka TEXT, KodBanky TEXT,
    CisloUctu TEXT, VarSymbol TEXT, KonstSymbol TEXT, Text1 TEXT, Text2 TEXT, Text3 TEXT,
    Text4 TEXT, Text5 TEXT);
CREATE TABLE Polozky (
    IDFaktury INTEGER, IDPolozky REAL, NazevPolozky TEXT, PocetMJ REAL, MJ TEXT, CenaZaMJ REAL,
    DPH REAL, CelkemBezDPH REAL, CelkemSDPH REAL, Text1 TEXT, Text2 TEXT, Text3 TEXT, Text4 TEXT,
    Text5 TEXT);
)sql";

std::optional<QString> unusableTable(SQLite::Database& db, const char* schemaName,
                                     const OwnedTable& table) {
    const QString name = QString::fromUtf8(table.name);
    SQLite::Statement kind(db, "SELECT type, wr FROM pragma_table_list(?1) WHERE schema = ?2");
    kind.bind(1, table.name);
    kind.bind(2, schemaName);
    if (!kind.executeStep())
        return QStringLiteral("chybí tabulka %1").arg(name);
    // A view or a virtual table fails on its type; a table declared WITHOUT ROWID has the type
    // "table" and is told apart by wr.
    if (kind.getColumn(0).getString() != "table" || kind.getColumn(1).getInt() != 0)
        return QStringLiteral("%1 není obyčejná tabulka").arg(name);

    // Column names compare without regard to letter case, as the engine compares them.
    QSet<QString> present;
    SQLite::Statement columns(db, "SELECT name, hidden FROM pragma_table_xinfo(?1, ?2)");
    columns.bind(1, table.name);
    columns.bind(2, schemaName);
    while (columns.executeStep()) {
        const QString column = QString::fromStdString(columns.getColumn(0).getString());
        const int hidden = columns.getColumn(1).getInt();
        // The engine reports 2 for a virtual and 3 for a stored generated column. Either is
        // refused under any name, even one the program does not use.
        if (hidden == 2 || hidden == 3)
            return QStringLiteral("sloupec %1.%2 je počítaný").arg(name, column);
        present.insert(column.toLower());
    }
    for (const QString& wanted : columnNames(table)) {
        if (!present.contains(wanted.toLower()))
            return QStringLiteral("tabulce %1 chybí sloupec %2").arg(name, wanted);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> unusableTables(SQLite::Database& db, const char* schemaName) {
    for (const OwnedTable& table : kOwnedTables) {
        if (std::optional<QString> problem = unusableTable(db, schemaName, table))
            return problem;
    }
    return std::nullopt;
}

void VytvoreniDatabaze(const QString& path) {
    const QString partial = path + QStringLiteral(".new");
    // A run that was cut short can have left this file. OPEN_CREATE would open it again as it is,
    // and CREATE TABLE fails on tables that are already there.
    QFile::remove(partial);
    try {
        // Both objects belong to this block, so the transaction and then the connection are closed
        // before the file is renamed or, after an exception, removed.
        SQLite::Database db(partial.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Transaction transaction(db);
        db.exec(kCreate);
        upgrade::runSteps(db, 0);
        transaction.commit();
    } catch (const std::exception& e) {
        QFile::remove(partial);
        throw StoreError(QStringLiteral("Databázi %1 nelze vytvořit: %2")
                             .arg(path, QString::fromUtf8(e.what())));
    }
    // QFile::rename does not replace an existing file: one that has appeared at `path` in the
    // meantime is kept, and the creation fails.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw StoreError(QStringLiteral("Nelze vytvořit soubor %1").arg(path));
    }
}

} // namespace korvana::schema
