#include "backup_fixture.h"

#include "store/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <csignal>

using namespace korvana;
using namespace korvana::test;

namespace {

// The child's side: runs one restore on the data root its parent names and, when told to, kills
// itself after that many progress callbacks of the live connection. With no kill point it
// writes how many callbacks the whole restore took.
constexpr const char* kRootVariable = "KORVANA_KILL_ROOT";
constexpr const char* kStepVariable = "KORVANA_KILL_AFTER";
constexpr int kInstructionsPerStep = 200;

long long stepsLeft = 0;
long long stepsTaken = 0;

int onProgress(void*) {
    ++stepsTaken;
    if (stepsLeft > 0 && --stepsLeft == 0)
        std::raise(SIGKILL);
    return 0;
}

TEST(KilledRestoreChild, RestoresForItsParent) {
    const QString root = qEnvironmentVariable(kRootVariable);
    if (root.isEmpty())
        GTEST_SKIP() << "runs only as the child of KilledRestore";
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root + QStringLiteral("/settings"));
    Session session{Paths(root)};
    sqlite3* live = session.database().sql().getHandle();
    // A small page cache makes the transaction spill changed pages into the file before its
    // commit, so a kill leaves a half-written file for the journal to mend.
    session.database().sql().exec("PRAGMA cache_size = 8");
    stepsLeft = qEnvironmentVariableIntValue(kStepVariable);
    sqlite3_progress_handler(live, kInstructionsPerStep, onProgress, nullptr);

    ScriptedPrompts prompts;
    prompts.chooseFileNext(root + QStringLiteral("/zaloha.adm"));
    backup::VlozeniZalohovanychDat(session, prompts, {});
    sqlite3_progress_handler(live, 0, nullptr, nullptr);
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages().back().message.text, QStringLiteral("Obnova zálohy byla úspěšně dokončena"));
    QFile steps(root + QStringLiteral("/steps"));
    ASSERT_TRUE(steps.open(QIODevice::WriteOnly));
    steps.write(QByteArray::number(stepsTaken));
}

class KilledRestore : public DataRootTest {
protected:
    // Runs the child on the data root; true when it was killed.
    bool runChild(long long killAfter) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromUtf8(kRootVariable), root_.path());
        env.insert(QString::fromUtf8(kStepVariable), QString::number(killAfter));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=KilledRestoreChild.*")});
        EXPECT_TRUE(child.waitForFinished(60000));
        if (child.exitStatus() == QProcess::CrashExit)
            return true;
        EXPECT_EQ(child.exitCode(), 0);
        return false;
    }

    // What the next start finds: the engine mends an interrupted transaction from its journal.
    QStringList dataAfterStart() {
        Database reopened(paths().databaseFile());
        EXPECT_EQ(reopened.sql().execAndGet("PRAGMA integrity_check").getString(), "ok");
        return snapshot(reopened);
    }
};

TEST_F(KilledRestore, LeavesTheOldRowsOrTheNewOnesNeverAMix) {
    // The backup holds the new rows; the live file the old ones, kept aside to start every run.
    openSession();
    fill(db(), 40, 30, QStringLiteral("nova"));
    const QStringList newRows = snapshot(db());
    {
        SQLite::Statement vacuum(db().sql(), "VACUUM INTO ?1");
        bindText(vacuum, 1, root_.path() + QStringLiteral("/zaloha.adm"));
        vacuum.exec();
    }
    db().sql().exec("DELETE FROM Faktury; DELETE FROM Firmy; DELETE FROM Polozky");
    fill(db(), 60, 25, QStringLiteral("stara"));
    const QStringList oldRows = snapshot(db());
    session_.reset();
    const QString pristine = root_.path() + QStringLiteral("/stara.mdb");
    ASSERT_TRUE(QFile::copy(paths().databaseFile(), pristine));
    const auto startFromOldRows = [&] {
        for (const QString& name : QDir(paths().dataFolder()).entryList(QDir::Files))
            QFile::remove(paths().dataFolder() + QLatin1Char('/') + name);
        ASSERT_TRUE(QFile::copy(pristine, paths().databaseFile()));
    };

    ASSERT_FALSE(runChild(0));
    ASSERT_EQ(dataAfterStart(), newRows);
    QFile stepsFile(root_.path() + QStringLiteral("/steps"));
    ASSERT_TRUE(stepsFile.open(QIODevice::ReadOnly));
    const long long steps = stepsFile.readAll().toLongLong();
    ASSERT_GT(steps, 20);

    int killed = 0;
    int old = 0;
    for (long long at : {1LL, steps / 10, steps / 4, steps / 2, steps * 3 / 4, steps * 9 / 10, steps - 1, steps}) {
        SCOPED_TRACE(at);
        startFromOldRows();
        killed += runChild(at) ? 1 : 0;
        const QStringList rows = dataAfterStart();
        EXPECT_TRUE(rows == oldRows || rows == newRows) << rows.size() << " rows";
        old += rows == oldRows ? 1 : 0;
    }
    EXPECT_EQ(killed, 8);
    EXPECT_GE(old, 6);
}

} // namespace
