/*
 * Checks the version and the tables of an open database file and brings its layout forward. The
 * version read from the file selects the first step to run, and the new number is written in the
 * same transaction as the steps, so layout and number change together. The column lists built here
 * tell a copy between two files what the source has to give.
 */
#include "store/upgrade.h"

#include "core/product.h"
#include "store/database.h"
#include "store/error.h"
#include "store/schema.h"

#include <QDir>
#include <QSet>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <string>

namespace korvana::upgrade {
namespace {

QSet<QString> columnsOf(SQLite::Database& db, const char* schemaName, const char* table) {
    // Column names compare without regard to letter case, as the engine compares them.
    QSet<QString> present;
    SQLite::Statement columns(db, "SELECT name FROM pragma_table_info(?1, ?2)");
    columns.bind(1, table);
    columns.bind(2, schemaName);
    while (columns.executeStep())
        present.insert(QString::fromStdString(columns.getColumn(0).getString()).toLower());
    return present;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

QStringList addedColumns(const OwnedTable& table) {
    QStringList added;
    for (const Step& step : kSteps)
        if (qstrcmp(step.table, table.name) == 0)
            added.append(QString::fromUtf8(step.column));
    return added;
}

QStringList carriedColumns(SQLite::Database& db, const char* schemaName, const OwnedTable& table) {
    QStringList carried = columnNames(table);
    const QStringList added = addedColumns(table);
    // The steps add columns to Faktury alone, so for Firmy and Polozky the list is complete here
    // without reading the database.
    if (added.isEmpty())
        return carried;
    const QSet<QString> present = columnsOf(db, schemaName, table.name);
    for (const QString& column : added)
        if (present.contains(column.toLower()))
            carried.append(column);
    return carried;
}

int version(SQLite::Database& db) {
    return db.execAndGet("PRAGMA main.user_version").getInt();
}

// From version 1, for example, the loop runs kSteps[1] and kSteps[2], and the file ends at version
// 3.
void runSteps(SQLite::Database& db, int from) {
    for (int i = from; i < kVersion; ++i) {
        const Step& step = kSteps[i];
        // Built from the program's own names only.
        if (!columnsOf(db, "main", step.table).contains(QString::fromUtf8(step.column).toLower()))
            db.exec(std::string("ALTER TABLE main.") + step.table + " ADD COLUMN " + step.column +
                    " " + step.type);
        // Runs even when the column was already there and ALTER TABLE was skipped, so these
        // statements have to bear repeating, as IF NOT EXISTS lets kIndexes do.
        if (step.sql)
            db.exec(step.sql);
    }
    db.exec("PRAGMA main.user_version = " + std::to_string(kVersion));
}

void bringUpToDate(Database& db) {
    const int found = version(db.sql());
    const auto foreign = [&](const QString& problem) {
        return StoreError(QStringLiteral("Soubor %1 není databáze programu %2: %3.")
                              .arg(shown(db.path()), product::name(), problem));
    };
    // Tested before the tables: a newer layout could fail that check and be reported as another
    // program's file.
    if (found > kVersion)
        throw StoreError(
            QStringLiteral("Soubor %1 je z novější verze programu %2 (verze dat %3, tato verze "
                           "programu zná nejvýše %4). Otevřete ho novější verzí programu; soubor "
                           "zůstal beze změny.")
                .arg(shown(db.path()), product::name())
                .arg(found)
                .arg(kVersion));
    // user_version is a signed number, so a file can carry a negative one, and runSteps would then
    // index before the start of kSteps.
    if (found < 0)
        throw foreign(QStringLiteral("neznámá verze dat %1").arg(found));
    // Another program's file may have tables of the same names: refuse it now, untouched, not at
    // the first read or save of a table that cannot take it.
    if (const std::optional<QString> problem = schema::unusableTables(db.sql()))
        throw foreign(*problem);
    // A current file returns before quick_check, which has to read through the database and would
    // slow down every start.
    if (found == kVersion)
        return;
    // Damage shows only when its pages are read, and a step would write to the file first.
    if (const std::string check = db.sql().execAndGet("PRAGMA quick_check(1)").getString();
        check != "ok")
        throw StoreError(
            openFailure(db.path(), QStringLiteral("database disk image is malformed (%1)")
                                       .arg(QString::fromStdString(check))));
    try {
        db.transaction([&] { runSteps(db.sql(), found); });
    } catch (const std::exception& e) {
        throw StoreError(QStringLiteral("Databázi %1 nelze převést na novou verzi programu %2: "
                                        "%3. Soubor zůstal beze změny.")
                             .arg(shown(db.path()), product::name(), QString::fromUtf8(e.what())));
    }
}

} // namespace korvana::upgrade
