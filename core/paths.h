#pragma once

#include <QString>

namespace korvana {

// The folders and files under the data root: the folder of the executable, or KORVANA_HOME.
class Paths {
public:
    explicit Paths(const QString& root);
    // KORVANA_HOME when set and not empty, otherwise `programFolder`.
    static Paths fromEnvironment(const QString& programFolder);

    const QString& root() const { return root_; }
    QString dataFolder() const;   // root/Data
    QString databaseFile() const; // root/Data/Firmy.mdb
    QString lockFile() const;     // root/Data/Firmy.ldb, held by the running program
    QString backupFolder() const; // root/Zálohy dat
    QString pdfFolder() const;    // root/PDF

private:
    QString root_;
};

} // namespace korvana
