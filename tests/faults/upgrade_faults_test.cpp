// The upgrade of a file in the first layout under a failing write or sync: start-up says so in
// Czech, naming the file, and the file is byte for byte as it was.

#include "fault_loop.h"

#include "support/first_layout.h"

#include "store/error.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

using namespace korvana;
using namespace korvana::test;

namespace {

class UpgradeFaultTest : public DataRootTest, public ::testing::WithParamInterface<Pass> {
protected:
    QString file() const { return paths().databaseFile(); }

    void putOldFileBack() {
        QFile::remove(file() + QStringLiteral("-journal"));
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(old_), old_.size());
    }

    FaultyVfs vfs_;
    QByteArray old_;
};

TEST_P(UpgradeFaultTest, AFailedUpgradeLeavesTheFileAsItWas) {
    const Pass pass = GetParam();
    ASSERT_TRUE(QDir().mkpath(paths().dataFolder()));
    writeFirstLayoutFile(file());
    old_ = fileBytes(file());

    vfs_.arm({pass.kind, 0, pass.code, false});
    openSession();
    closeApp();
    vfs_.disarm();
    const int clean = pass.kind == Fault::Kind::Write ? vfs_.writes() : vfs_.syncs();
    ASSERT_GT(clean, 0);
    const QByteArray upgraded = fileBytes(file());
    ASSERT_NE(upgraded, old_);

    for (int n = 1; n <= clean + 1; ++n) {
        const Fault fault{pass.kind, n, pass.code, pass.lasting};
        SCOPED_TRACE(::testing::PrintToString(fault));
        putOldFileBack();
        vfs_.arm(fault);
        std::optional<QString> refused;
        try {
            openSession();
        } catch (const StoreError& e) {
            refused = e.text();
        }
        closeApp();
        vfs_.disarm();
        if (!vfs_.fired()) {
            EXPECT_EQ(n, clean + 1) << "the upgrade ended before every write had failed once";
            EXPECT_FALSE(refused.has_value());
            EXPECT_EQ(fileBytes(file()), upgraded);
            return;
        }
        ASSERT_TRUE(refused.has_value()) << "a failed upgrade was passed off as done";
        EXPECT_TRUE(refused->contains(QDir::toNativeSeparators(file()))) << refused->toStdString();
        EXPECT_TRUE(refused->contains(QStringLiteral("nelze převést"))) << refused->toStdString();
        // A journal a failed rollback leaves is rolled back by the next opening, as the next
        // start does; then the file is what it was.
        const bool journal = QFile::exists(file() + QStringLiteral("-journal"));
        if (journal) {
            SQLite::Database next(QFile::encodeName(file()).toStdString(), SQLite::OPEN_READWRITE,
                                  0, "unix");
            next.execAndGet("SELECT count(*) FROM sqlite_master");
        }
        EXPECT_EQ(fileBytes(file()), old_) << (journal ? "after the journal's rollback" : "");
    }
    ADD_FAILURE() << "the fault kept firing past the clean run's count";
}

INSTANTIATE_TEST_SUITE_P(Passes, UpgradeFaultTest, ::testing::ValuesIn(kPasses), passName);

} // namespace
