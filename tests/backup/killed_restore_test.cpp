/*
 * Checks that a restore killed partway leaves a database holding either the old rows or the new
 * ones. The parent test builds a backup with one set of rows and a live file with another, then
 * runs the child test on the same data root. A first run to the end counts the changes, and later
 * runs are killed at points spread over that count. After a run the database is reopened and its
 * rows are compared with the snapshots.
 */
#include "backup_fixture.h"
#include "support/killed_child.h"

#include "store/database.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/Database.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// The child's side: runs one restore on the data root its parent names.
TEST(KilledRestoreChild, RestoresForItsParent) {
    const auto child = killedChildSession();
    if (!child)
        GTEST_SKIP() << "runs only as the child of KilledRestore";
    ScriptedPrompts prompts;
    prompts.chooseFileNext(child->root + QStringLiteral("/zaloha.adm"));
    ChildOperation operation;
    backup::VlozeniZalohovanychDat(child->session, prompts, {});
    operation.finished();
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages().back().message.text,
              QStringLiteral("Obnova zálohy byla úspěšně dokončena"));
}

class KilledRestore : public DataRootTest {
protected:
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
        // Files left by a killed run, such as a journal, must go too, or the engine could apply
        // them to the fresh copy. QFile::copy also refuses to overwrite, so the old database has
        // to be removed first.
        for (const QString& name : QDir(paths().dataFolder()).entryList(QDir::Files))
            QFile::remove(paths().dataFolder() + QLatin1Char('/') + name);
        ASSERT_TRUE(QFile::copy(pristine, paths().databaseFile()));
    };

    KilledChild child(QStringLiteral("KilledRestoreChild.*"), root_.path());
    const long long steps = child.runClean().changes;
    ASSERT_EQ(dataAfterStart(), newRows);
    // More than 20 changes keep the eight points apart: 21 gives 1, 2, 5, 10, 15, 18, 20 and 21.
    ASSERT_GT(steps, 20);

    int killed = 0;
    int old = 0;
    for (long long at :
         {1LL, steps / 10, steps / 4, steps / 2, steps * 3 / 4, steps * 9 / 10, steps - 1, steps}) {
        SCOPED_TRACE(at);
        startFromOldRows();
        killed += child.run(KillPoint::atChange(at)) ? 1 : 0;
        const QStringList rows = dataAfterStart();
        EXPECT_TRUE(rows == oldRows || rows == newRows) << rows.size() << " rows";
        old += rows == oldRows ? 1 : 0;
    }
    // A child that ran to its end would show the new rows and pass the check above, so the kills
    // are counted as well.
    EXPECT_EQ(killed, 8);
    EXPECT_GE(old, 6);
}

} // namespace
