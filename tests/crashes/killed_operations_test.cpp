// A process killed at any moment of a restore, a renumbering save or an invoice delete leaves, for
// the next start, a sound file with exactly the rows before or exactly the rows after.

#include "support/app_fixture.h"
#include "support/killed_child.h"
#include "support/sample_data.h"
#include "support/table_snapshot.h"

#include "backup/backup.h"
#include "store/database.h"
#include "store/invoices.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

using namespace korvana;
using namespace korvana::test;

namespace {

// The live data of the invoice operations: enough rows that the one large invoice spans many
// pages, and the index on the items' invoice number with it.
constexpr sample::Size kLiveData{
    .firms = 150, .invoices = 300, .itemsPerInvoice = 8, .largeInvoiceItems = 3000};
constexpr std::int32_t kLargeInvoice = kLiveData.invoices + 1;
constexpr std::int32_t kRenumberedTo = 700000;
const QString kBackupName = QStringLiteral("/zaloha.adm");

constexpr int kTrials = 50;
constexpr int kDelayedTrials = 12; // of kTrials; two more always sit either side of the commit
constexpr int kRepeatedAfterKill = 10;

// ---- the children: each runs one operation on its parent's data root ---------------------------

TEST(KilledOperationChild, Restore) {
    const auto child = killedChildSession();
    if (!child)
        GTEST_SKIP() << "runs only as the child of KilledOperation";
    ScriptedPrompts prompts;
    prompts.chooseFileNext(child->root + kBackupName);
    ChildOperation operation;
    backup::VlozeniZalohovanychDat(child->session, prompts, {});
    operation.finished();
    ASSERT_FALSE(prompts.messages().empty());
    EXPECT_EQ(prompts.messages().back().message.text,
              QStringLiteral("Obnova zálohy byla úspěšně dokončena"));
}

TEST(KilledOperationChild, Renumber) {
    const auto child = killedChildSession();
    if (!child)
        GTEST_SKIP() << "runs only as the child of KilledOperation";
    InvoiceStore invoices(child->session.database());
    std::optional<InvoiceRow> invoice = invoices.find(kLargeInvoice);
    ASSERT_TRUE(invoice);
    invoice->IDFaktury = kRenumberedTo;
    invoice->FirmaO += QStringLiteral(" (přečíslováno)");
    ChildOperation operation;
    invoices.update(kLargeInvoice, *invoice);
    operation.finished();
}

TEST(KilledOperationChild, Delete) {
    const auto child = killedChildSession();
    if (!child)
        GTEST_SKIP() << "runs only as the child of KilledOperation";
    ChildOperation operation;
    InvoiceStore(child->session.database()).remove(kLargeInvoice);
    operation.finished();
}

// ---- the parent ---------------------------------------------------------------------------------

std::uint32_t trialSeed() {
    if (const QByteArray given = qgetenv("KORVANA_CRASH_SEED"); !given.isEmpty())
        return given.toUInt();
    return std::random_device{}();
}

// Kill points spread over the whole operation: most right after a counted change, one in every
// equal share of them; the two changes either side of the commit; and a share after a delay
// from the start, spread over a little more than a clean run takes, for the moments between
// engine calls and after the end.
std::vector<KillPoint> killPoints(const CleanRun& clean, std::mt19937& random) {
    std::uniform_real_distribution<double> within(0.0, 1.0);
    std::vector<KillPoint> points;
    points.push_back(KillPoint::atChange(clean.commitAt - 1));
    points.push_back(KillPoint::atChange(clean.commitAt));
    const int atChanges = kTrials - kDelayedTrials - 2;
    for (int i = 0; i < atChanges; ++i) {
        const auto at = static_cast<long long>((i + within(random)) *
                                               static_cast<double>(clean.changes) / atChanges);
        points.push_back(KillPoint::atChange(std::clamp(at + 1, 1LL, clean.changes)));
    }
    const double span = 1.25 * static_cast<double>(clean.took.count());
    for (int i = 0; i < kDelayedTrials; ++i) {
        const auto delay = static_cast<long long>((i + within(random)) * span / kDelayedTrials);
        points.push_back(KillPoint::after(std::chrono::microseconds(delay)));
    }
    return points;
}

std::string describe(const KillPoint& point) {
    if (point.afterDelay)
        return "killed " + std::to_string(point.afterDelay->count()) + " µs after the start";
    return "killed after change " + std::to_string(point.afterChanges);
}

class KilledOperation : public DataRootTest {
protected:
    // What the next start finds: the engine mends an interrupted transaction from its journal.
    QStringList dataAfterStart() {
        Session next{paths()};
        EXPECT_EQ(next.database().sql().execAndGet("PRAGMA integrity_check").getString(), "ok");
        return snapshot(next.database());
    }

    // Runs the child test `childTest` on the data root as it is now, once to its end and then
    // killed at every point of a seeded plan, each time from the rows as they were.
    void killRepeatedly(const QString& childTest) {
        session_.reset();
        const QString pristine = root_.path() + QStringLiteral("/before.mdb");
        ASSERT_TRUE(QFile::copy(paths().databaseFile(), pristine));
        const auto startFromOldRows = [&] {
            for (const QString& name : QDir(paths().dataFolder()).entryList(QDir::Files))
                ASSERT_TRUE(QFile::remove(paths().dataFolder() + QLatin1Char('/') + name));
            ASSERT_TRUE(QFile::copy(pristine, paths().databaseFile()));
        };
        const QStringList oldRows = dataAfterStart();
        const QByteArray oldFile = fileDigest(pristine);
        const QString journal = paths().databaseFile() + QStringLiteral("-journal");

        KilledChild child(childTest, root_.path());
        const CleanRun clean = child.runClean();
        const QStringList newRows = dataAfterStart();
        ASSERT_NE(newRows, oldRows);
        // Enough changes that pages spill before the commit, and a commit among them.
        ASSERT_GT(clean.changes, 40);
        ASSERT_GT(clean.commitAt, 1);

        const std::uint32_t seed = trialSeed();
        SCOPED_TRACE("KORVANA_CRASH_SEED=" + std::to_string(seed) + " repeats this run");
        std::mt19937 random(seed);
        int old = 0;
        int renewed = 0;
        int mended = 0;
        for (const KillPoint& point : killPoints(clean, random)) {
            SCOPED_TRACE(describe(point) + " of " + std::to_string(clean.changes));
            startFromOldRows();
            const bool killed = child.run(point);
            if (!point.afterDelay) {
                EXPECT_TRUE(killed) << "the child ran to its end";
            }
            mended +=
                QFile::exists(journal) && fileDigest(paths().databaseFile()) != oldFile ? 1 : 0;
            const QStringList rows = dataAfterStart();
            EXPECT_TRUE(rows == oldRows || rows == newRows)
                << "a mix of " << rows.size() << " rows";
            old += rows == oldRows ? 1 : 0;
            renewed += rows == newRows ? 1 : 0;
            // Whatever the kill left beside the file (a journal, a half-made copy) does not stop
            // the user from doing it again.
            if (rows == oldRows && old <= kRepeatedAfterKill) {
                child.runClean();
                EXPECT_EQ(dataAfterStart(), newRows) << "the operation failed when repeated";
            }
        }
        // The kill points really span the commit.
        EXPECT_GT(old, 0);
        EXPECT_GT(renewed, 0);
        // Some kills left a half-written file that only the journal could mend.
        EXPECT_GT(mended, 0);
        std::printf(
            "%lld changes, commit at %lld, %lld µs; %d trials: %d before (%d mended), %d after\n",
            clean.changes, clean.commitAt, static_cast<long long>(clean.took.count()), kTrials, old,
            mended, renewed);
    }
};

TEST_F(KilledOperation, RestoreLeavesTheOldRowsOrTheBackupsNeverAMix) {
    openSession();
    sample::fill(db(), {.firms = 120, .invoices = 200, .itemsPerInvoice = 12}, 2);
    {
        SQLite::Statement vacuum(db().sql(), "VACUUM INTO ?1");
        bindText(vacuum, 1, root_.path() + kBackupName);
        vacuum.exec();
    }
    db().sql().exec("DELETE FROM Faktury; DELETE FROM Firmy; DELETE FROM Polozky");
    sample::fill(db(), {.firms = 150, .invoices = 250, .itemsPerInvoice = 10}, 1);
    killRepeatedly(QStringLiteral("KilledOperationChild.Restore"));
}

TEST_F(KilledOperation, RenumberingSaveMovesTheInvoiceAndAllItsItemsOrNone) {
    openSession();
    sample::fill(db(), kLiveData, 3);
    killRepeatedly(QStringLiteral("KilledOperationChild.Renumber"));
}

TEST_F(KilledOperation, DeleteRemovesTheInvoiceAndAllItsItemsOrNone) {
    openSession();
    sample::fill(db(), kLiveData, 4);
    killRepeatedly(QStringLiteral("KilledOperationChild.Delete"));
}

} // namespace
