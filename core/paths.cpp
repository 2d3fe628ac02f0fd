/*
 * Builds each location by appending a fixed name to one cleaned root; the paths are only composed
 * as text, and nothing here checks or creates a folder.
 */
#include "core/paths.h"

#include <QDir>

namespace korvana {

// cleanPath drops a trailing slash, so "D:/k/" leads to "D:/k/Data".
Paths::Paths(const QString& root) : root_(QDir::cleanPath(root)) {}

Paths Paths::fromEnvironment(const QString& programFolder) {
    const QString home = qEnvironmentVariable("KORVANA_HOME");
    return Paths(home.isEmpty() ? programFolder : home);
}

QString Paths::dataFolder() const {
    return root_ + QStringLiteral("/Data");
}
QString Paths::databaseFile() const {
    return dataFolder() + QStringLiteral("/Firmy.mdb");
}
QString Paths::lockFile() const {
    return dataFolder() + QStringLiteral("/Firmy.ldb");
}
QString Paths::backupFolder() const {
    return root_ + QStringLiteral("/Zálohy dat");
}
QString Paths::pdfFolder() const {
    return root_ + QStringLiteral("/PDF");
}

} // namespace korvana
