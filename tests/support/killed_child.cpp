#include "killed_child.h"

#include "support/wrapped_vfs.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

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

// ---- the child: counts the changes it makes through the engine ------------------------------

bool counting = false;
long long changes = 0;
long long killAfter = 0;
long long commitAt = 0;
std::chrono::steady_clock::time_point startedAt;

// Counts a change once it is on the disk, so a kill after the n-th leaves exactly n of them.
int countedChange(const FileChange& change) {
    const int rc = change.perform();
    if (counting && change.kind() == FileChange::Kind::Delete) {
        const std::size_t length = std::strlen(change.deletedName());
        if (length > 8 && std::strcmp(change.deletedName() + length - 8, "-journal") == 0)
            commitAt = changes + 1;
    }
    if (counting && ++changes == killAfter)
        std::raise(SIGKILL);
    return rc;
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
    wrapFileLayer(countedChange);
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
