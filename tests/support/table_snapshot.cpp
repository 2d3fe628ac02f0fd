/*
 * Turns the rows of three tables into texts that tests can compare, read either from a database
 * file opened read-only or through a connection that is already open.
 */
#include "table_snapshot.h"

#include "store/database.h"

#include <QFile>

#include <SQLiteCpp/Database.h>

namespace korvana::test {
namespace {

QStringList rowsOf(SQLite::Database& db) {
    QStringList rows;
    for (const char* table : {"Faktury", "Firmy", "Polozky"}) {
        SQLite::Statement st(db, std::string("SELECT * FROM ") + table + " ORDER BY rowid");
        while (st.executeStep()) {
            QString row = QString::fromUtf8(table);
            for (int i = 0; i < st.getColumnCount(); ++i) {
                const SQLite::Column c = st.getColumn(i);
                // The type code keeps apart values that read the same: NULL gives 5: and an empty
                // text 3:, though both convert to an empty string.
                row += QLatin1Char('|') + QString::number(c.getType()) + QLatin1Char(':') +
                       QString::fromStdString(c.getString());
            }
            rows.append(row);
        }
    }
    return rows;
}

} // namespace

QStringList snapshot(const QString& databaseFile) {
    SQLite::Database db(QFile::encodeName(databaseFile).toStdString(), SQLite::OPEN_READONLY);
    return rowsOf(db);
}

QStringList snapshot(Database& db) {
    return rowsOf(db.sql());
}

} // namespace korvana::test
