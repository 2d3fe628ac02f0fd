// Start-up brings a file of an older layout up to date in one transaction and refuses one of a
// newer layout; the failures of the file layer are in tests/faults.
#include "support/app_fixture.h"
#include "support/first_layout.h"
#include "support/table_snapshot.h"

#include "store/error.h"
#include "store/invoices.h"
#include "store/items.h"
#include "store/upgrade.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/Database.h>

using namespace korvana;
using korvana::test::DataRootTest;
using korvana::test::fileDigest;

namespace {

// Prepares the data folder without opening a session, so that each test can put a file of its
// choice there first and let openSession meet it.
class Upgrade : public DataRootTest {
protected:
    void SetUp() override {
        // The base comes first because it checks the temporary folders that the paths rely on.
        DataRootTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(paths().dataFolder()));
    }
    QString file() const { return paths().databaseFile(); }

    // Returns the steps SQLite would take for a query, joined by "; ", without running it. Column
    // 3 of EXPLAIN QUERY PLAN holds the readable text of a step.
    std::string plan(SQLite::Database& db, const char* query) {
        std::string steps;
        SQLite::Statement explain(db, std::string("EXPLAIN QUERY PLAN ") + query);
        while (explain.executeStep())
            steps += explain.getColumn(3).getString() + "; ";
        return steps;
    }
};

TEST_F(Upgrade, AFileInTheFirstLayoutKeepsEveryRowAndGainsTheDueDateAndTheIndexes) {
    test::writeFirstLayoutFile(file());
    // Built from the old file before the upgrade, so that the later comparison covers every row of
    // it.
    QStringList expected;
    for (const QString& row : test::snapshot(file()))
        // Invoices gain the due date, the ISDOC UUID and the paid date, empty; nothing else
        // changes.
        expected.append(
            row.startsWith(QLatin1String("Faktury|")) ? row + QStringLiteral("|5:|5:|5:") : row);

    openSession();
    EXPECT_EQ(InvoiceStore(db()).find(1)->DatumSplatnosti, QString());
    EXPECT_EQ(InvoiceStore(db()).paidDate(1), QString());
    EXPECT_EQ(ItemStore(db()).ofInvoice(1).size(), 2u);
    // Closed first, so the snapshot and the raw connection read the finished file.
    closeApp();

    EXPECT_EQ(test::snapshot(file()), expected);
    SQLite::Database raw(file().toStdString());
    EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt(), upgrade::kVersion);
    EXPECT_EQ(raw.execAndGet("PRAGMA integrity_check").getString(), "ok");
    // What every click reads: an invoice by its number, its items in order.
    EXPECT_NE(plan(raw, "SELECT * FROM Faktury WHERE IDFaktury = 1").find("USING INDEX"),
              std::string::npos);
    const std::string items = plan(raw, "SELECT * FROM Polozky WHERE IDFaktury = 1 ORDER BY "
                                        "IDPolozky");
    EXPECT_NE(items.find("USING INDEX"), std::string::npos) << items;
    // A TEMP B-TREE step would mean that SQLite sorts the items itself. Its absence shows that the
    // index already delivers them by IDPolozky.
    EXPECT_EQ(items.find("TEMP B-TREE"), std::string::npos) << items;
}

TEST_F(Upgrade, AnUpToDateFileIsLeftByteForByteAsItWas) {
    test::writeFirstLayoutFile(file());
    // The first start does the upgrade; only the second one is under test, and it must write
    // nothing.
    openSession();
    closeApp();
    const QByteArray upgraded = fileDigest(file());
    openSession();
    closeApp();
    EXPECT_EQ(fileDigest(file()), upgraded);
}

TEST_F(Upgrade, AColumnOrIndexAlreadyThereIsKept) {
    test::writeFirstLayoutFile(file());
    {
        SQLite::Database raw(file().toStdString(), SQLite::OPEN_READWRITE);
        // SQLite compares column names without regard to case, so adding DatumSplatnosti beside
        // this one would fail as a duplicate. Creating the index a second time under its name
        // would fail likewise. The upgrade has to notice both and keep the stored date.
        raw.exec("ALTER TABLE Faktury ADD COLUMN datumsplatnosti TEXT;"
                 "UPDATE Faktury SET datumsplatnosti = '19.03.2009' WHERE IDFaktury = 1;"
                 "CREATE INDEX Faktury_IDFaktury ON Faktury (IDFaktury)");
    }
    openSession();
    EXPECT_EQ(InvoiceStore(db()).find(1)->DatumSplatnosti, QStringLiteral("19.03.2009"));
    // Finding parts of the work already done must not keep the version from being raised.
    EXPECT_EQ(db().sql().execAndGet("PRAGMA user_version").getInt(), upgrade::kVersion);
}

TEST_F(Upgrade, AFileOfANewerVersionIsRefusedUntouched) {
    openSession();
    closeApp();
    {
        SQLite::Database raw(file().toStdString(), SQLite::OPEN_READWRITE);
        // One above the version this program knows is enough to count as newer.
        raw.exec("PRAGMA user_version = " + std::to_string(upgrade::kVersion + 1));
    }
    const QByteArray before = fileDigest(file());
    try {
        openSession();
        FAIL() << "a newer file opened";
    } catch (const StoreError& e) {
        // The message shows the path in the form the user's system writes it.
        EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(file()))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("novější verze"))) << e.text().toStdString();
    }
    EXPECT_EQ(fileDigest(file()), before);
}

} // namespace
