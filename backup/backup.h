#pragma once

#include <QDate>
#include <QString>

#include <SQLiteCpp/Database.h>

#include <functional>
#include <stdexcept>

namespace korvana {

class Database;
class Paths;
class Prompts;
class Session;

namespace backup {

// A chosen file that is not a backup the program can read: the user learns nothing was restored.
class UnusableBackup : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A backup written by a newer version of the program, whose layout this one does not know.
class NewerBackup : public UnusableBackup {
public:
    using UnusableBackup::UnusableBackup;
};

// Opens the file at `path` as outside input (read-only, none of its schema code trusted) and proves
// it is a sound database of a version this program knows, holding every column of the first
// layout (the columns later versions added are copied when there). Throws NewerBackup for a
// newer version's file, UnusableBackup for any other, at once for anything but a regular file
// (a named pipe, a device, a folder).
SQLite::Database openCheckedBackup(const QString& path);

// The file dialogs' filter.
inline constexpr const char* kFilter = "Korvana (*.adm)|*.adm";

// The dated proposal: Korvana5_3_2024.adm for 5 March 2024 (no leading zeros).
QString proposedName(const QDate& date);

// Whether `path` is the live database file, one of the engine's files beside it (journal) or the
// program's lock, compared without regard to letter case: nothing but the program may write those.
bool isLiveFile(const Paths& paths, const QString& path);

// Where restore puts its temporary copy of the backup `chosen`: Data/ + the file title up to and
// including its first "." + "mdb" (a.b.adm -> Data/a.mdb, abc -> Data/abcmdb). When that would
// be the live file or the chosen file itself, another name in Data/ is used.
QString temporaryCopyPath(const Paths& paths, const QString& chosen);

// VZ: writes a compacted copy of the live database to a file the user chooses, proposing the
// dated name for `today` in the backup folder. The copy goes to a temporary file beside the
// target and is renamed into place, so a failed backup leaves an earlier file of that name whole;
// a target that is a symbolic link is written through to the file it points to. The shared handle
// stays open throughout.
void VytvoreniZalohy(Session& session, Prompts& prompts, const QDate& today);

// VZD: replaces all firms, invoices and items with those of a backup file the user chooses. The
// file is checked before anything changes, the replacement is one transaction, and the temporary
// copy is removed on every way out. `refresh` runs after a replacement, before the success box.
void VlozeniZalohovanychDat(Session& session, Prompts& prompts,
                            const std::function<void()>& refresh);

// ObnovaTabulek: replaces the rows of Faktury, Firmy and Polozky of `target` with exactly the
// rows of the database file `source` (the columns the program owns, spare columns left NULL,
// columns an older file lacks left empty, rows in their stored order), all in one transaction.
// Throws on failure; `target` is then unchanged.
void ObnovaTabulek(Database& target, const QString& source);

} // namespace backup
} // namespace korvana
