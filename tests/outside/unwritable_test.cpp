#include "support/app_fixture.h"
#include "support/ordinary_user.h"
#include "support/table_snapshot.h"

#include "backup/backup.h"
#include "print/document.h"
#include "print/firm_listing.h"
#include "print/pdf_save.h"
#include "store/firms.h"

#include <QDir>
#include <QFile>

using namespace korvana;
using namespace korvana::test;

namespace {

// PDF and backup targets nobody but root may write: the folders are made read-only by their
// permission bits and the writing runs as an ordinary user, so the door is closed under root too.
class UnwritableTest : public DataRootTest {
protected:
    void SetUp() override {
        DataRootTest::SetUp();
        openSession();
        FirmRow firm;
        firm.Firma = QStringLiteral("Alfa");
        firm.Ulice = QStringLiteral("Dlouhá 1");
        FirmStore(db()).insert(firm);
        // The ordinary user works on the live file and the settings and may make the PDF and
        // backup folders in the root (a temporary folder is closed to anyone else), so only the
        // closed places stop a write.
        openRoot();
        setMode(settingsFolder(), 0777);
        setMode(paths().dataFolder(), 0777);
        setMode(paths().databaseFile(), 0666);
        closed_ = root_.path() + QStringLiteral("/zamceno");
        ASSERT_TRUE(QDir().mkpath(closed_));
        earlier_ = closed_ + QStringLiteral("/starsi");
        QFile old(earlier_);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier file");
        old.close();
        setMode(closed_, 0555);
    }
    void TearDown() override {
        setMode(root_.path(), 0700);
        setMode(closed_, 0755);
        DataRootTest::TearDown();
    }

    void openRoot() { setMode(root_.path(), 0777); }
    void closeRoot() { setMode(root_.path(), 0555); }
    QStringList entries(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString closed_;
    QString earlier_;
};

TEST_F(UnwritableTest, APdfThatCannotBeWrittenSaysTheDiskIsWriteProtectedAndLeavesNoFile) {
    const std::unique_ptr<Document> listing =
        buildFirmListing(FirmStore(db()).all(), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    const QString chosen[] = {QString(), closed_ + QStringLiteral("/firmy"), earlier_};
    for (const QString& target : chosen) {
        SCOPED_TRACE(target.isEmpty() ? "no PDF folder" : target.toStdString());
        if (target.isEmpty())
            closeRoot(); // the PDF folder cannot be made
        EXPECT_TRUE(asOrdinaryUser([&] {
            prompts().clear();
            if (!target.isEmpty())
                prompts().chooseFileNext(target);
            UlozeniDoPDF(*listing, prompts(), paths());
            ASSERT_FALSE(prompts().messages().empty());
            const Message& last = prompts().messages().back().message;
            EXPECT_EQ(last.text, QStringLiteral("Disk je chráněn proti zápisu!!!"));
            EXPECT_EQ(last.title, QStringLiteral("Chyba zápisu"));
            EXPECT_EQ(last.icon, Icon::Critical);
            EXPECT_FALSE(prompts().busy());
        }));
        openRoot();
        EXPECT_FALSE(QFileInfo::exists(paths().pdfFolder()) && target.isEmpty());
        EXPECT_EQ(entries(closed_), QStringList{QStringLiteral("starsi")});
        EXPECT_EQ(fileBytes(earlier_), QByteArray("an earlier file"));
    }
}

TEST_F(UnwritableTest, ABackupThatCannotBeWrittenFailsWithItsMessageAndLosesNothing) {
    const QStringList rows = snapshot(db());
    const QString chosen[] = {QString(), closed_ + QStringLiteral("/Korvana5_3_2024.adm"),
                              earlier_};
    for (const QString& target : chosen) {
        SCOPED_TRACE(target.isEmpty() ? "no backup folder" : target.toStdString());
        if (target.isEmpty())
            closeRoot(); // "Zálohy dat" cannot be made
        EXPECT_TRUE(asOrdinaryUser([&] {
            prompts().clear();
            if (!target.isEmpty())
                prompts().chooseFileNext(target);
            backup::VytvoreniZalohy(session(), prompts(), QDate(2024, 3, 5));
            ASSERT_FALSE(prompts().messages().empty());
            const Message& last = prompts().messages().back().message;
            EXPECT_EQ(last.text, QStringLiteral("Nebylo možné data zálohovat! "));
            EXPECT_EQ(last.title, QStringLiteral("Chyba při zápisu"));
            EXPECT_EQ(last.icon, Icon::Critical);
            EXPECT_FALSE(prompts().busy());
            // The program goes on with its data.
            EXPECT_TRUE(FirmStore(db()).exists(QStringLiteral("alfa")));
        }));
        openRoot();
        EXPECT_FALSE(QFileInfo::exists(paths().backupFolder()) && target.isEmpty());
        EXPECT_EQ(entries(closed_), QStringList{QStringLiteral("starsi")});
        EXPECT_EQ(fileBytes(earlier_), QByteArray("an earlier file"));
        EXPECT_EQ(snapshot(paths().databaseFile()), rows);
    }
}

} // namespace
