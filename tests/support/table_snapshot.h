#pragma once

#include <QString>
#include <QStringList>

namespace korvana {
class Database;
}

namespace korvana::test {

// Every row of the three tables, every column (spare ones included), in stored order; one text
// per row. Equal snapshots mean equal data.
QStringList snapshot(const QString& databaseFile);
QStringList snapshot(Database& db);

} // namespace korvana::test
