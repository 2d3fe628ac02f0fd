#pragma once

#include <QString>

namespace korvana::test {

// A database file at `path` as the first version of the program laid it out, written with its
// own statements rather than the program's schema code: the three tables with their 27, 23 and
// 14 columns, no index, schema version 0, and two firms, two invoices and three items (one with
// a NULL column, one spare column filled).
void writeFirstLayoutFile(const QString& path);

} // namespace korvana::test
