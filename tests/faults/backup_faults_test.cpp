// Backup and restore under a failing write or sync: the user is told, the live rows stay exactly
// as they were, no partial file is left, and the next save, backup and restore work.

#include "fault_loop.h"

#include "backup/backup.h"
#include "store/database.h"
#include "store/firms.h"
#include "store/invoices.h"
#include "store/items.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/Statement.h>

using namespace korvana;
using namespace korvana::test;

namespace {

const QString kBackupDone = QStringLiteral("Zálohování bylo úspěšně dokončeno");
const QString kBackupFailed = QStringLiteral("Nebylo možné data zálohovat! ");
const QString kRestoreDone = QStringLiteral("Obnova zálohy byla úspěšně dokončena");
const QString kRestoreFailed =
    QStringLiteral("Zálohu Zaloha.adm nebylo možné obnovit. Nynější data zůstala beze změny.");

// A save through the shared handle, to show it still works.
void saveAFirm(Database& db) {
    FirmRow firm;
    firm.Firma = QStringLiteral("Po chybě");
    FirmStore(db).insert(firm);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class BackupFaultTest : public FaultLoopTest {
protected:
    void SetUp() override {
        FaultLoopTest::SetUp();
        prepare(fillSmallBooks);
        ASSERT_TRUE(QDir().mkpath(paths().backupFolder()));
    }

    // Backs up to `name` in the backup folder, over an earlier file of that name when `earlier`
    // holds its bytes.
    void backUp(const QString& name, const QByteArray& earlier) {
        const QString target = paths().backupFolder() + QLatin1Char('/') + name;
        prompts().clear();
        prompts().chooseFileNext(target);
        if (!earlier.isEmpty())
            prompts().answer(Answer::Yes); // overwrite
        backup::VytvoreniZalohy(session(), prompts(), QDate(2024, 3, 5));
    }

    void loopBackup(const QString& name, const QByteArray& earlier) {
        const QString target = paths().backupFolder() + QLatin1Char('/') + name;
        const QStringList before = earlier.isEmpty() ? QStringList() : QStringList{name};
        loop(
            false,
            [&] {
                QFile::remove(target);
                if (!earlier.isEmpty())
                    writeBytes(target, earlier);
                backUp(name, earlier);
            },
            [&](bool fired) {
                ASSERT_FALSE(prompts().texts().empty());
                EXPECT_FALSE(prompts().busy());
                // A backup only reads the live rows.
                EXPECT_EQ(liveFile().rows, oldRows_);
                if (!fired) {
                    EXPECT_EQ(prompts().texts().back(), kBackupDone);
                    EXPECT_EQ(readBack(target).rows, oldRows_);
                    EXPECT_EQ(filesIn(paths().backupFolder()), QStringList{name});
                    return;
                }
                EXPECT_EQ(prompts().texts().back(), kBackupFailed);
                // No partial file, at the target or beside it; an earlier backup is whole.
                EXPECT_EQ(filesIn(paths().backupFolder()), before);
                if (!earlier.isEmpty()) {
                    EXPECT_EQ(bytesOf(target), earlier);
                }
                saveAFirm(db());
                backUp(name, earlier);
                EXPECT_EQ(prompts().texts().back(), kBackupDone);
                const FileState written = readBack(target);
                EXPECT_EQ(written.integrity, "ok");
                EXPECT_EQ(written.rows, liveFile().rows);
            });
    }
};

TEST_P(BackupFaultTest, BackupToANewFile) {
    loopBackup(QStringLiteral("Nová.adm"), QByteArray());
}

TEST_P(BackupFaultTest, BackupOverAnEarlierFile) {
    loopBackup(QStringLiteral("Korvana5_3_2024.adm"),
               QByteArrayLiteral("the earlier backup, byte for byte"));
}

// Five firms, three invoices, items on two of them: every table differs from the live rows.
void fillOtherBooks(Database& db) {
    db.sql().exec("DELETE FROM Polozky; DELETE FROM Faktury; DELETE FROM Firmy;");
    for (int f = 1; f <= 5; ++f) {
        FirmRow firm;
        firm.Firma = QStringLiteral("Záloha %1").arg(f);
        firm.Poznamka = QStringLiteral("řádek\nřádek");
        FirmStore(db).insert(firm);
    }
    for (std::int32_t number : {5, 6, 8}) {
        InvoiceRow invoice;
        invoice.IDFaktury = number;
        invoice.FirmaO = QStringLiteral("Záloha 1");
        InvoiceStore(db).insert(invoice);
    }
    for (int i = 0; i < 6; ++i) {
        ItemRow item;
        item.IDFaktury = i < 4 ? 5 : 8;
        item.IDPolozky = 2000 - i;
        item.NazevPolozky = QStringLiteral("Zálohovaná %1").arg(i);
        item.DPH = 12;
        ItemStore(db).insert(item);
    }
}

class RestoreFaultTest : public FaultLoopTest {
protected:
    void SetUp() override {
        FaultLoopTest::SetUp();
        prepare(fillSmallBooks);
        // The backup holds other rows in every table.
        ASSERT_TRUE(QDir().mkpath(paths().backupFolder()));
        backupFile_ = paths().backupFolder() + QStringLiteral("/Zaloha.adm");
        openSession();
        fillOtherBooks(db());
        {
            SQLite::Statement vacuum(db().sql(), "VACUUM INTO ?1");
            bindText(vacuum, 1, backupFile_);
            vacuum.exec();
        }
        closeApp();
        backupBytes_ = bytesOf(backupFile_);
    }

    void restore() {
        prompts().clear();
        prompts().chooseFileNext(backupFile_);
        prompts().answer(Answer::Yes); // replace the data
        refreshed_ = 0;
        backup::VlozeniZalohovanychDat(session(), prompts(), [this] { ++refreshed_; });
    }

    QString backupFile_;
    QByteArray backupBytes_;
    int refreshed_ = 0;
};

TEST_P(RestoreFaultTest, Restore) {
    loop(
        false, [&] { restore(); },
        [&](bool fired) {
            ASSERT_FALSE(prompts().texts().empty());
            EXPECT_FALSE(prompts().busy());
            EXPECT_EQ(bytesOf(backupFile_), backupBytes_);
            // The temporary copy is gone on every way out. While the disk stays full the live
            // file's journal stays too: the engine rolls it back at its next read.
            QStringList left = filesIn(paths().dataFolder());
            if (GetParam().lasting)
                left.removeOne(QStringLiteral("Firmy.mdb-journal"));
            EXPECT_EQ(left, QStringList{QStringLiteral("Firmy.mdb")});
            if (!fired) {
                EXPECT_EQ(prompts().texts().back(), kRestoreDone);
                EXPECT_EQ(refreshed_, 1);
                EXPECT_EQ(liveFile().rows, newRows_);
                return;
            }
            EXPECT_EQ(prompts().texts().back(), kRestoreFailed);
            EXPECT_EQ(refreshed_, 0);
            // The message says the data is unchanged: it must be, to the last row.
            EXPECT_EQ(liveFile().rows, oldRows_);
            saveAFirm(db());
            restore();
            EXPECT_EQ(prompts().texts().back(), kRestoreDone);
            EXPECT_EQ(liveFile().rows, newRows_);
            EXPECT_EQ(filesIn(paths().dataFolder()), QStringList{QStringLiteral("Firmy.mdb")});
        });
}

INSTANTIATE_TEST_SUITE_P(EveryWriteAndSync, BackupFaultTest, ::testing::ValuesIn(kPasses),
                         passName);
INSTANTIATE_TEST_SUITE_P(EveryWriteAndSync, RestoreFaultTest, ::testing::ValuesIn(kPasses),
                         passName);

} // namespace
