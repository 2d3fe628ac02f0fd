#include "killed_child.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

namespace korvana::test {
namespace {

constexpr const char* kRootVariable = "KORVANA_KILLED_ROOT";
constexpr const char* kChangesVariable = "KORVANA_KILL_AFTER_CHANGES";
// The child's line on its output that tells the parent the operation has begun.
constexpr const char* kStartedLine = "KORVANA_OPERATION_STARTED";
const QString kReportName = QStringLiteral("/killed-child-report");

// ---- the child: a file layer over the default one that counts changes ------------------------

bool counting = false;
long long changes = 0;
long long killAfter = 0;
long long commitAt = 0;
std::chrono::steady_clock::time_point startedAt;

void changed() {
    if (counting && ++changes == killAfter)
        std::raise(SIGKILL);
}

struct CountedFile {
    sqlite3_file base;
    sqlite3_file* real; // lives right behind this struct
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<CountedFile*>(file)->real;
}

int fileClose(sqlite3_file* f) {
    return realOf(f)->pMethods->xClose(realOf(f));
}
int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    const int rc = realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
    changed();
    return rc;
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    const int rc = realOf(f)->pMethods->xTruncate(realOf(f), size);
    changed();
    return rc;
}
int fileSync(sqlite3_file* f, int flags) {
    const int rc = realOf(f)->pMethods->xSync(realOf(f), flags);
    changed();
    return rc;
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int fileDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

// Version 1: no shared memory and no memory mapping, which a rollback journal does not use.
const sqlite3_io_methods kCountedMethods = {
    1,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

sqlite3_vfs* realVfs = nullptr;

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* counted = reinterpret_cast<CountedFile*>(file);
    counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
    const int rc = realVfs->xOpen(realVfs, name, counted->real, flags, outFlags);
    counted->base.pMethods = counted->real->pMethods ? &kCountedMethods : nullptr;
    return rc;
}
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = realVfs->xDelete(realVfs, name, syncDir);
    const std::size_t length = std::strlen(name);
    if (counting && length > 8 && std::strcmp(name + length - 8, "-journal") == 0)
        commitAt = changes + 1;
    changed();
    return rc;
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs->xAccess(realVfs, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) {
    return realVfs->xDlOpen(realVfs, name);
}
void vfsDlError(sqlite3_vfs*, int size, char* out) {
    realVfs->xDlError(realVfs, size, out);
}
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return realVfs->xDlSym(realVfs, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle) {
    realVfs->xDlClose(realVfs, handle);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) {
    return realVfs->xRandomness(realVfs, size, out);
}
int vfsSleep(sqlite3_vfs*, int micros) {
    return realVfs->xSleep(realVfs, micros);
}
int vfsCurrentTime(sqlite3_vfs*, double* out) {
    return realVfs->xCurrentTime(realVfs, out);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out) {
    return realVfs->xGetLastError(realVfs, size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return realVfs->xCurrentTimeInt64(realVfs, out);
}

void installCountingLayer() {
    static sqlite3_vfs counted;
    if (realVfs)
        return;
    realVfs = sqlite3_vfs_find(nullptr);
    counted = sqlite3_vfs{2,
                          static_cast<int>(sizeof(CountedFile)) + realVfs->szOsFile,
                          realVfs->mxPathname,
                          nullptr,
                          "korvana-counted",
                          nullptr,
                          vfsOpen,
                          vfsDelete,
                          vfsAccess,
                          vfsFullPathname,
                          vfsDlOpen,
                          vfsDlError,
                          vfsDlSym,
                          vfsDlClose,
                          vfsRandomness,
                          vfsSleep,
                          vfsCurrentTime,
                          vfsGetLastError,
                          vfsCurrentTimeInt64,
                          nullptr,
                          nullptr,
                          nullptr};
    ASSERT_EQ(sqlite3_vfs_register(&counted, 1), SQLITE_OK);
}

} // namespace

ChildSession::ChildSession(const QString& dataRoot) : root(dataRoot), session(Paths(root)) {
    // A small page cache makes a transaction spill changed pages into the file before its
    // commit, so most kills leave a half-written file for the journal to mend.
    session.database().sql().exec("PRAGMA cache_size = 8");
}

std::unique_ptr<ChildSession> killedChildSession() {
    const QString root = qEnvironmentVariable(kRootVariable);
    if (root.isEmpty())
        return nullptr;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       root + QStringLiteral("/settings"));
    // Before the database is opened, so its files are counted.
    installCountingLayer();
    return std::make_unique<ChildSession>(root);
}

ChildOperation::ChildOperation() {
    changes = 0;
    commitAt = 0;
    killAfter = qEnvironmentVariable(kChangesVariable).toLongLong();
    std::printf("\n%s\n", kStartedLine);
    std::fflush(stdout);
    startedAt = std::chrono::steady_clock::now();
    counting = true;
}

void ChildOperation::finished() {
    counting = false;
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - startedAt);
    QFile report(qEnvironmentVariable(kRootVariable) + kReportName);
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write(QByteArray::number(changes) + ' ' + QByteArray::number(commitAt) + ' ' +
                 QByteArray::number(static_cast<long long>(took.count())));
}

// ---- the parent -------------------------------------------------------------------------------

KilledChild::KilledChild(QString childTest, QString root)
    : test_(std::move(childTest)), root_(std::move(root)) {}

bool KilledChild::run(const KillPoint& point) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromUtf8(kRootVariable), root_);
    env.insert(QString::fromUtf8(kChangesVariable), QString::number(point.afterChanges));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test_});
    QByteArray output;
    if (point.afterDelay) {
        while (!output.contains(kStartedLine) && child.waitForReadyRead(60000))
            output += child.readAllStandardOutput();
        std::this_thread::sleep_for(*point.afterDelay);
        child.kill();
    }
    EXPECT_TRUE(child.waitForFinished(60000));
    output += child.readAllStandardOutput();
    if (child.exitStatus() == QProcess::CrashExit) {
        // Any other signal is a crash of the program, not the kill the test ordered.
        EXPECT_EQ(child.exitCode(), SIGKILL) << output.constData();
        return true;
    }
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    return false;
}

CleanRun KilledChild::runClean() {
    QFile::remove(root_ + kReportName);
    EXPECT_FALSE(run(KillPoint{}));
    QFile report(root_ + kReportName);
    EXPECT_TRUE(report.open(QIODevice::ReadOnly)) << "the child wrote no report";
    const QList<QByteArray> figures = report.readAll().split(' ');
    if (figures.size() != 3)
        return {};
    return {figures[0].toLongLong(), figures[1].toLongLong(),
            std::chrono::microseconds(figures[2].toLongLong())};
}

} // namespace korvana::test
