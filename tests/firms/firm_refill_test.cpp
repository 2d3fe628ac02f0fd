#include "firms_fixture.h"

#include "store/database.h"
#include "store/firms.h"
#include "support/sample_data.h"
#include "ui/firms/firm_load.h"
#include "ui/firms/firm_panel.h"

#include <QAction>
#include <QListView>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include <functional>
#include <utility>
#include <vector>

using namespace korvana;
using korvana::test::FirmsTest;
using korvana::test::waitFor;

namespace {

class FirmRefillTest : public FirmsTest {
protected:
    // Firms enough for several blocks of the refill, in one transaction.
    void addManyFirms(int count) {
        openSession();
        db().transaction([&] {
            for (const FirmRow& f : sample::firms(count, 7))
                FirmStore(db()).insert(f);
        });
    }
    // What the file holds, in the order the list must show: Czech order of the names, names the
    // collation holds equal in the order of their rows.
    std::vector<std::pair<std::int64_t, QString>> inFile() {
        std::vector<std::pair<std::int64_t, QString>> rows;
        auto q = db().query("SELECT rowid, Firma FROM Firmy ORDER BY Firma COLLATE czech, rowid");
        while (q->executeStep())
            rows.emplace_back(q->getColumn(0).getInt64(), columnText(*q, 1));
        return rows;
    }
    static std::vector<std::pair<std::int64_t, QString>>
    entriesOf(const std::vector<FirmList::Entry>& entries) {
        std::vector<std::pair<std::int64_t, QString>> rows;
        for (const FirmList::Entry& e : entries)
            rows.emplace_back(e.rowId, e.name);
        return rows;
    }
    FirmPanel& panel() { return mainWindow().firmPanel(); }
};

TEST_F(FirmRefillTest, AWriteBetweenTwoStepsStartsTheReadOverSoTheListIsOneStateOfTheFile) {
    addManyFirms(3 * FirmLoad::kBlock);
    // Rows of the first two blocks, which are read before the write.
    const auto nameOf = [this](std::int64_t rowId) {
        return FirmStore(db()).listingOf(rowId)->Firma;
    };
    // By this program's connection (as the firm editor writes) and by another program's.
    using Write = std::function<void(Database & own, SQLite::Database & other)>;
    const struct {
        const char* what;
        Write write;
    } cases[] = {
        {"nothing", [](Database&, SQLite::Database&) {}},
        {"a new firm",
         [](Database& own, SQLite::Database&) {
             FirmStore(own).insert(sampleFirm(QStringLiteral("Aardvark s.r.o.")));
         }},
        {"a new firm, elsewhere",
         [](Database&, SQLite::Database& other) {
             other.exec("INSERT INTO Firmy (Firma) VALUES ('Žížala a spol.')");
         }},
        {"a read firm renamed",
         [&](Database& own, SQLite::Database&) {
             const QString name = nameOf(5);
             FirmRow f = *FirmStore(own).find(name);
             f.Firma = QStringLiteral("Ábel a synové");
             FirmStore(own).update(name, f);
         }},
        {"a read firm renamed elsewhere",
         [&](Database&, SQLite::Database& other) {
             SQLite::Statement q(other, "UPDATE Firmy SET Firma = 'Čtvrtek' WHERE Firma = ?");
             q.bind(1, nameOf(FirmLoad::kBlock + 7).toStdString());
             EXPECT_EQ(q.exec(), 1);
         }},
        {"a read firm deleted",
         [&](Database& own, SQLite::Database&) { FirmStore(own).remove(nameOf(9)); }},
        {"a read firm deleted elsewhere",
         [](Database&, SQLite::Database& other) {
             other.exec("DELETE FROM Firmy WHERE rowid = 11");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = inFile();
        FirmLoad load(db());
        // Two blocks read, the third not yet.
        ASSERT_TRUE(load.step());
        ASSERT_TRUE(load.step());
        {
            SQLite::Database other(db().path().toStdString(), SQLite::OPEN_READWRITE);
            c.write(db(), other);
        }
        while (load.step()) {
        }
        ASSERT_TRUE(load.ready());
        const auto after = inFile();
        EXPECT_EQ(entriesOf(load.take()), after);
        EXPECT_EQ(load.restarts(), before == after ? 0 : 1);
    }
}

TEST_F(FirmRefillTest, StartUpFillsTheListWhileIdleAndAFirmSavedMeanwhileIsInIt) {
    addManyFirms(2 * FirmLoad::kBlock + 100);
    MainWindow& w = startMainWindow();
    ASSERT_TRUE(panel().refilling()) << "start-up reads no firm names";
    // A firm saved while the list is being read: the save tells the panel, as the editor does.
    panel().refreshFirm(FirmStore(db()).insert(sampleFirm(QStringLiteral("Aaa první"))));
    ASSERT_TRUE(waitFor([&] { return !panel().refilling(); }));
    EXPECT_FALSE(panel().isVisible()) << "the invoice tab stays in front";
    std::vector<std::pair<std::int64_t, QString>> shown;
    for (int row = 0; row < panel().count(); ++row) {
        panel().selectIndex(row);
        shown.emplace_back(panel().currentRowId(), panel().currentName());
    }
    EXPECT_EQ(shown, inFile());
    EXPECT_EQ(shown.front().second, QStringLiteral("Aaa první"));
    w.selectTab(0);
    EXPECT_TRUE(w.menuItem(QStringLiteral("UF"))->isEnabled());
}

TEST_F(FirmRefillTest, ThePanelShownBeforeTheListIsReadFillsItWhileIdleAndTheCommandsActOnIt) {
    addManyFirms(2 * FirmLoad::kBlock + 100);
    MainWindow& w = startMainWindow();
    ASSERT_TRUE(panel().refilling());
    // The tab comes up at once, its list empty under a busy cursor until the slices are done.
    QListView* list = w.findChild<QListView*>(QStringLiteral("lstFirma"));
    w.selectTab(0);
    EXPECT_TRUE(panel().refilling());
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(list->viewport()->cursor().shape(), Qt::BusyCursor);
    ASSERT_TRUE(waitFor([&] { return !panel().refilling(); }));
    EXPECT_EQ(list->viewport()->cursor().shape(), Qt::ArrowCursor);
    const auto rows = inFile();
    ASSERT_EQ(panel().count(), int(rows.size()));
    EXPECT_EQ(panel().currentName(), rows.front().second) << "the first firm is shown";

    // "Smazání firmy" on a firm picked in the list deletes that one and selects the next.
    const int picked = 1000;
    panel().selectIndex(picked);
    prompts().answer(Answer::Yes);
    w.menuItem(QStringLiteral("SF"))->trigger();
    EXPECT_FALSE(FirmStore(db()).findRow(rows[picked].first).has_value());
    EXPECT_EQ(panel().count(), int(rows.size()) - 1);
    EXPECT_EQ(panel().currentRowId(), rows[picked + 1].first);

    // A refill asked for while the panel is shown (a restore) is done at once.
    FirmStore(db()).insert(sampleFirm(QStringLiteral("Aaa po obnově")));
    panel().NacteniFirem();
    EXPECT_FALSE(panel().refilling());
    EXPECT_EQ(panel().currentName(), QStringLiteral("Aaa po obnově"));
}

} // namespace
