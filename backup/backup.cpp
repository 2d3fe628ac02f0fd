#include "backup/backup.h"

#include "core/paths.h"
#include "core/product.h"
#include "core/prompts.h"
#include "store/collation.h"
#include "store/columns.h"
#include "store/database.h"
#include "store/error.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/upgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KORVANA_X86_VECTOR_STATE 1
#endif

namespace korvana::backup {
namespace {

#ifdef KORVANA_X86_VECTOR_STATE
__attribute__((target("avx"))) void zeroUpperVectorHalves() {
    _mm256_zeroupper();
}
#endif

// Qt's string hashing (a QSet or a QSettings is enough) returns with the upper halves of the AVX
// registers in use. Until they are cleared, every SSE instruction of the engine's scalar code
// waits on them on Intel processors with AVX-512 (measured on a Xeon: the replacement and the
// checks of a restore take a quarter longer). Called right before each long statement, after the
// Qt work that builds it: the engine's own code does not use them.
void beforeLongStatement() {
#ifdef KORVANA_X86_VECTOR_STATE
    if (__builtin_cpu_supports("avx"))
        zeroUpperVectorHalves();
#endif
}

QString absolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Same file by name without regard to letter case, or by the file itself through links.
bool sameFile(const QString& a, const QString& b) {
    if (absolute(a).compare(absolute(b), Qt::CaseInsensitive) == 0)
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Flushes a written file (or a folder's entries) to the disk, so a backup reported as saved
// survives a power cut. VACUUM INTO itself does not sync its output.
void syncToDisk(const QString& path, bool required) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced && required)
        throw StoreError(QStringLiteral("Soubor %1 nelze zapsat na disk.").arg(path));
#else
    Q_UNUSED(path);
    Q_UNUSED(required);
#endif
}

// VACUUM INTO `destination` through `db`: a compacted, consistent copy of its main database.
void vacuumInto(SQLite::Database& db, const QString& destination) {
    SQLite::Statement vacuum(db, "VACUUM INTO ?1");
    bindText(vacuum, 1, destination);
    vacuum.exec();
}

// The file a chosen name stands for. A symbolic link is followed to the file it points to, so a
// backup over a link to a USB disk replaces the file there, not the link beside it.
QString throughLinks(const QString& path) {
    QString current = absolute(path);
    // As many links as the system itself follows before it gives up.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = absolute(info.symLinkTarget());
    }
    throw StoreError(QStringLiteral("Odkaz %1 vede v kruhu.").arg(path));
}

void writeBackup(const Paths& paths, Database& live, const QString& chosen) {
    const QString destination = throughLinks(chosen);
    if (isLiveFile(paths, destination))
        throw StoreError(QStringLiteral("Zálohu nelze zapsat do souboru databáze."));
    const QFileInfo target(destination);
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!partial.open())
        throw StoreError(partial.errorString());
    partial.close();
    vacuumInto(live.sql(), partial.fileName());
    syncToDisk(partial.fileName(), true);
    partial.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                           QFile::ReadOther);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partial.fileName()).constData(),
                            QFile::encodeName(target.absoluteFilePath()).constData(), error);
    if (error)
        throw StoreError(QString::fromStdString(error.message()));
    partial.setAutoRemove(false);
    syncToDisk(target.absolutePath(), false);
}

// Copies the checked pages as they are: a page copy is several times quicker than compacting, and
// the copy lives only until the rows are across. It needs no journal and no syncing.
void copyCheckedBackup(const QString& path, const QString& copy) {
    SQLite::Database checked = openCheckedBackup(path);
    SQLite::Database out(QFile::encodeName(copy).toStdString(),
                         SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    out.exec("PRAGMA journal_mode = OFF");
    out.exec("PRAGMA synchronous = OFF");
    SQLite::Backup pages(out, checked);
    beforeLongStatement();
    if (pages.executeStep() != SQLITE_DONE)
        throw StoreError(QStringLiteral("Zálohu nelze zkopírovat."));
}

// Removes a temporary copy (and the engine's files beside it) when asked and on every way out.
class TemporaryCopy {
public:
    explicit TemporaryCopy(QString path) : path_(std::move(path)) {}
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;
    ~TemporaryCopy() { remove(); }

    const QString& path() const { return path_; }
    // False when a file of that name is still there.
    bool remove() const {
        for (const char* engineFile : {"-journal", "-wal", "-shm"})
            QFile::remove(path_ + QLatin1String(engineFile));
        return (!QFileInfo::exists(path_) || QFile::remove(path_)) && !QFileInfo::exists(path_);
    }

private:
    QString path_;
};

// Detaches the backup from the live connection on every way out of the copy.
class Attached {
public:
    Attached(SQLite::Database& db, const QString& path) : db_(db) {
        SQLite::Statement attach(db_, "ATTACH DATABASE ?1 AS zaloha");
        bindText(attach, 1, path);
        attach.exec();
        // The copy is only read, yet a transaction begun at once takes it too: with a journal of
        // its own it would make every restore a two-file commit, whose extra journal a failed
        // write leaves behind in Data.
        db_.exec("PRAGMA zaloha.journal_mode = OFF");
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
    ~Attached() {
        try {
            db_.exec("DETACH DATABASE zaloha");
        } catch (...) {
        }
    }

private:
    SQLite::Database& db_;
};

// The longest text any field of the program takes in (a line edit's cap). A file holding a
// longer one was not written by the program, and a text of megabytes would make the lists and
// the documents crawl.
constexpr int kLongestText = 32767;

// Whether `dbstat` is the engine's own page statistics: a table, view or virtual table of the file
// by that name would answer in their place.
bool enginePageStatistics(SQLite::Database& db) {
    try {
        return db.execAndGet("SELECT NOT EXISTS (SELECT 1 FROM main.sqlite_schema WHERE name = "
                             "'dbstat' COLLATE NOCASE)")
                   .getInt() != 0;
    } catch (const SQLite::Exception&) {
        return false;
    }
}

// The size of the largest row of `table`, read from the pages' cell headers without reading the
// rows; nothing when the engine's page statistics are not at hand or do not name the table.
std::optional<long long> largestRow(SQLite::Database& db, const char* table) {
    try {
        // The file may spell the table's name in any letter case, as the engine reads it.
        SQLite::Statement largest(
            db, "SELECT max(mx_payload) FROM dbstat('main', 1) WHERE name = ?1 COLLATE NOCASE");
        largest.bind(1, table);
        beforeLongStatement();
        if (!largest.executeStep() || largest.getColumn(0).isNull())
            return std::nullopt;
        return largest.getColumn(0).getInt64();
    } catch (const SQLite::Exception&) {
        return std::nullopt;
    }
}

void rejectOverlongTexts(SQLite::Database& db) {
    const bool statistics = enginePageStatistics(db);
    for (const OwnedTable& table : kOwnedTables) {
        // No text of a row is longer than the row: ten years of ordinary data need no reading.
        if (const std::optional<long long> largest =
                statistics ? largestRow(db, table.name) : std::nullopt;
            largest && *largest <= kLongestText)
            continue;
        // Built from the program's own names only. The engine counts a text's characters up to
        // its first NUL alone, so its bytes are bounded too: a field's longest text takes at most
        // three bytes a unit.
        QStringList tests;
        for (const QString& column : upgrade::carriedColumns(db, "main", table))
            tests.append(
                QStringLiteral("length(%1) > ?1 OR length(CAST(%1 AS BLOB)) > ?2").arg(column));
        SQLite::Statement overlong(
            db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)")
                    .arg(QString::fromUtf8(table.name), tests.join(QStringLiteral(" OR ")))
                    .toStdString());
        overlong.bind(1, kLongestText);
        overlong.bind(2, 3 * kLongestText);
        beforeLongStatement();
        if (overlong.executeStep() && overlong.getColumn(0).getInt() != 0)
            throw UnusableBackup(std::string("a text longer than the program takes in ") +
                                 table.name);
    }
}

void failedBackup(Prompts& prompts) {
    prompts.refuse(QStringLiteral("Nebylo možné data zálohovat! "),
                   QStringLiteral("Chyba při zápisu"));
}

} // namespace

// Outside input: read-only, schema code untrusted, no memory mapping, cell sizes checked.
SQLite::Database openCheckedBackup(const QString& path) {
    // Only a regular file, asked without opening it: opening a named pipe would wait until
    // another program writes to it, and a device or a folder is no backup anyway.
    std::error_code error;
    if (!std::filesystem::is_regular_file(QFile::encodeName(path).constData(), error))
        throw UnusableBackup("not a regular file");
    std::optional<SQLite::Database> db;
    try {
        db.emplace(QFile::encodeName(path).toStdString(), SQLite::OPEN_READONLY);
        sqlite3* handle = db->getHandle();
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        db->exec("PRAGMA mmap_size = 0");
        db->exec("PRAGMA cell_size_check = ON");
        registerCzechCollation(handle);
        beforeLongStatement();
        if (db->execAndGet("PRAGMA quick_check(1)").getString() != "ok")
            throw UnusableBackup("quick_check");
        // Its rows may need columns this program does not know of.
        if (upgrade::version(*db) > upgrade::kVersion)
            throw NewerBackup("a newer version");
        // The live database can take rows only from a file of its own text encoding.
        if (db->execAndGet("PRAGMA encoding").getString() != "UTF-8")
            throw UnusableBackup("encoding");
        // Views, virtual tables and computed columns answer a read with the file's own code.
        if (const std::optional<QString> problem = schema::unusableTables(*db))
            throw UnusableBackup(problem->toStdString());
        rejectOverlongTexts(*db);
    } catch (const UnusableBackup&) {
        throw;
    } catch (const std::exception& e) {
        throw UnusableBackup(e.what());
    }
    return std::move(*db);
}

QString proposedName(const QDate& date) {
    return QStringLiteral("Korvana%1_%2_%3.adm").arg(date.day()).arg(date.month()).arg(date.year());
}

bool isLiveFile(const Paths& paths, const QString& path) {
    const QString live = paths.databaseFile();
    if (sameFile(path, live) || sameFile(path, paths.lockFile()))
        return true;
    // The engine's journal beside it.
    return absolute(path).startsWith(absolute(live) + QLatin1Char('-'), Qt::CaseInsensitive);
}

QString temporaryCopyPath(const Paths& paths, const QString& chosen) {
    const QString title = QFileInfo(chosen).fileName();
    const qsizetype dot = title.indexOf(QLatin1Char('.'));
    const QString folder = paths.dataFolder() + QLatin1Char('/');
    const QString candidates[] = {
        folder + (dot < 0 ? title : title.left(dot + 1)) + QStringLiteral("mdb"),
        folder + QStringLiteral("Obnova.mdb"),
        folder + QStringLiteral("Obnova-1.mdb"),
    };
    // The two fallbacks differ from each other and from the live file, so one of them is free.
    for (const QString& candidate : candidates) {
        if (!isLiveFile(paths, candidate) && !sameFile(candidate, chosen))
            return candidate;
    }
    return candidates[2];
}

void VytvoreniZalohy(Session& session, Prompts& prompts, const QDate& today) {
    const QString folder = session.paths().backupFolder();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        failedBackup(prompts);
        return;
    }
    const std::optional<QString> chosen =
        prompts.chooseFile({FileRequest::Mode::Save, QStringLiteral("Vytvoření zálohy..."), folder,
                            proposedName(today), QString::fromUtf8(kFilter)});
    if (!chosen)
        return;
    if (QFileInfo::exists(*chosen) &&
        !prompts.confirm(
            QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"),
            QStringLiteral("Upozornění !!!"), Icon::Exclamation))
        return;
    try {
        BusyScope busy(prompts);
        writeBackup(session.paths(), session.database(), *chosen);
    } catch (const std::exception&) {
        failedBackup(prompts);
        return;
    }
    prompts.inform(QStringLiteral("Zálohování bylo úspěšně dokončeno"),
                   QStringLiteral("Uloženo.."));
}

void VlozeniZalohovanychDat(Session& session, Prompts& prompts,
                            const std::function<void()>& refresh) {
    const Paths& paths = session.paths();
    // The dialog opens there; when the folder cannot be made, it opens elsewhere.
    QDir().mkpath(paths.backupFolder());
    const std::optional<QString> chosen =
        prompts.chooseFile({FileRequest::Mode::Open, QStringLiteral("Vložení zálohovaných dat..."),
                            paths.backupFolder(), QString(), QString::fromUtf8(kFilter)});
    if (!chosen)
        return;
    const QString title = QFileInfo(*chosen).fileName();
    const TemporaryCopy copy(temporaryCopyPath(paths, *chosen));
    try {
        {
            BusyScope busy(prompts);
            if (!copy.remove())
                throw StoreError(QStringLiteral("Soubor %1 nelze odstranit.").arg(copy.path()));
            copyCheckedBackup(*chosen, copy.path());
        }
        if (!prompts.confirm(
                QStringLiteral("Opravdu chcete nynější data nahradit za %1 ?").arg(title),
                QStringLiteral("Upozornění")))
            return;
        // The window repaints before the long work; no input is taken meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        BusyScope busy(prompts);
        ObnovaTabulek(session.database(), copy.path());
    } catch (const NewerBackup&) {
        prompts.refuse(QStringLiteral("Záloha %1 je z novější verze programu %2 a tato verze ji "
                                      "neumí načíst. Nynější data zůstala beze změny.")
                           .arg(title, product::name()));
        return;
    } catch (const UnusableBackup&) {
        prompts.refuse(
            QStringLiteral("Soubor %1 není použitelná záloha dat. Nynější data zůstala beze změny.")
                .arg(title));
        return;
    } catch (const std::exception&) {
        prompts.refuse(
            QStringLiteral("Zálohu %1 nebylo možné obnovit. Nynější data zůstala beze změny.")
                .arg(title));
        return;
    }
    {
        BusyScope busy(prompts);
        copy.remove();
        if (refresh)
            refresh();
    }
    prompts.inform(QStringLiteral("Obnova zálohy byla úspěšně dokončena"),
                   QStringLiteral("Obnoveno..."));
}

void ObnovaTabulek(Database& target, const QString& source) {
    SQLite::Database& db = target.sql();
    // The backup's schema is outside input: none of its code may run on the live connection.
    db.exec("PRAGMA trusted_schema = OFF");
    const Attached attached(db, source);
    target.transaction([&db] {
        // Built from the program's own names only. Rows go over in their stored order, so items
        // that share a creation moment keep theirs. A column an older backup lacks stays empty.
        for (const OwnedTable& table : kOwnedTables) {
            const QString name = QString::fromUtf8(table.name);
            const QString columns =
                upgrade::carriedColumns(db, "zaloha", table).join(QStringLiteral(", "));
            const std::string remove =
                QStringLiteral("DELETE FROM main.%1").arg(name).toStdString();
            const std::string insert =
                QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM zaloha.%1 ORDER BY rowid")
                    .arg(name, columns)
                    .toStdString();
            beforeLongStatement();
            db.exec(remove);
            db.exec(insert);
        }
    });
}

} // namespace korvana::backup
