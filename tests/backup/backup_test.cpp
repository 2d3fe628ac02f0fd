/*
 * Exercises backup and restore through the routines, the main window and the real dialogs. A
 * typical test opens a session, fills the database, takes a snapshot or the raw bytes of the live
 * file, runs an operation with scripted prompts and compares the result. Snapshots compare rows,
 * while raw bytes show that the live file was not written to at all. The messages shown are
 * compared in full and in order, so a question too many or a missing one fails as well.
 */
#include "backup_fixture.h"

#include "store/database.h"
#include "store/firms.h"
#include "store/invoices.h"
#include "store/items.h"
#include "store/upgrade.h"
#include "support/first_layout.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/qt_prompts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <SQLiteCpp/Database.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// The paths, the session and the scripted prompts come from DataRootTest; the helpers here queue a
// file choice and then call the routine that asks for it.
class BackupTest : public DataRootTest {
protected:
    QString backupFolder() const { return paths().backupFolder(); }
    QString dataFile(const QString& name) const {
        return paths().dataFolder() + QLatin1Char('/') + name;
    }

    // A backup of the live data at `path` through the routine, answering Yes to any question.
    void backUp(const QString& path) {
        prompts().chooseFileNext(path);
        backup::VytvoreniZalohy(session(), prompts(), QDate(2024, 3, 5));
    }
    // The choice is queued on the scripted prompts even when `through` is another object:
    // WatchedPrompts passes chooseFile on to them.
    void restore(const QString& path, Prompts& through) {
        prompts().chooseFileNext(path);
        backup::VlozeniZalohovanychDat(session(), through, {});
    }
    void restore(const QString& path) { restore(path, prompts()); }

    // The messages asked, none of them under the hourglass.
    void expectMessages(std::initializer_list<Message> expected) {
        // Stops before the loop when the counts differ, since the loop indexes the recorded
        // messages by the expected ones. ASSERT_EQ leaves only this helper; the calling test goes
        // on.
        ASSERT_EQ(prompts().messages().size(), expected.size())
            << prompts().texts().front().toStdString();
        size_t i = 0;
        for (const Message& want : expected) {
            const ScriptedPrompts::Asked& got = prompts().messages()[i++];
            EXPECT_EQ(got.message.text, want.text);
            EXPECT_EQ(got.message.title, want.title);
            EXPECT_EQ(got.message.icon, want.icon);
            EXPECT_EQ(got.message.buttons, want.buttons);
            EXPECT_EQ(got.message.defaultAnswer, want.defaultAnswer);
            EXPECT_FALSE(got.busy) << want.text.toStdString();
        }
        // A routine that returned with the hourglass still on would pass the checks made per
        // message, so the final state is tested too.
        EXPECT_FALSE(prompts().busy());
    }
};

// These constants are compared field by field with what the routines ask, so each text has to
// match to the last character, as with the space at the end of kBackupFailed.
const Message kBackedUp{QStringLiteral("Zálohování bylo úspěšně dokončeno"),
                        QStringLiteral("Uloženo.."), Icon::Information, Buttons::Ok, Answer::Ok};
const Message kBackupFailed{QStringLiteral("Nebylo možné data zálohovat! "),
                            QStringLiteral("Chyba při zápisu"), Icon::Critical, Buttons::Ok,
                            Answer::Ok};
const Message kOverwrite{
    QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"),
    QStringLiteral("Upozornění !!!"), Icon::Exclamation, Buttons::YesNo, Answer::Yes};
const Message kRestored{QStringLiteral("Obnova zálohy byla úspěšně dokončena"),
                        QStringLiteral("Obnoveno..."), Icon::Information, Buttons::Ok, Answer::Ok};

// `title` is the bare file name with its extension, such as "dnes.adm", not the path.
Message replaceQuestion(const QString& title) {
    return {QStringLiteral("Opravdu chcete nynější data nahradit za %1 ?").arg(title),
            QStringLiteral("Upozornění"), Icon::Question, Buttons::YesNo, Answer::Yes};
}

// One text serves every kind of unusable file, whether it is plain text, damaged or a pipe. The
// window title is empty.
Message unusable(const QString& title) {
    return {QStringLiteral("Soubor %1 není použitelná záloha dat. Nynější data zůstala beze změny.")
                .arg(title),
            QString(), Icon::Critical, Buttons::Ok, Answer::Ok};
}

// Two equal results mean that the path still leads to the same file, not to a new one put in its
// place. stat follows a symbolic link, and 0 stands for a failed call.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The name is day, month and year joined by underscores: 5 March 2024 gives 5_3_2024, not
// 05_03_2024.
TEST(BackupNames, DatedProposalHasNoLeadingZeros) {
    const struct {
        QDate date;
        const char* name;
    } cases[] = {
        {QDate(2024, 3, 5), "Korvana5_3_2024.adm"},
        {QDate(2024, 12, 25), "Korvana25_12_2024.adm"},
        {QDate(2025, 1, 1), "Korvana1_1_2025.adm"},
        {QDate(2025, 12, 31), "Korvana31_12_2025.adm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backup::proposedName(c.date), QString::fromUtf8(c.name));
}

// The copy goes into the data folder under the chosen name cut after its first dot, with "mdb"
// added: "a.b.adm" gives "a.mdb", and "bez tecky", which has no dot, gives "bez teckymdb". When
// the result would be the live file, in any letter case, or the chosen file, Obnova.mdb takes its
// place, and Obnova-1.mdb when the chosen file has that name already.
TEST(BackupNames, TemporaryCopyIsNeverTheLiveFileNorTheChosenFile) {
    const Paths paths(QStringLiteral("/home/u/korvana"));
    const struct {
        const char* chosen;
        const char* copy;
    } cases[] = {
        {"/x/Korvana5_3_2024.adm", "/home/u/korvana/Data/Korvana5_3_2024.mdb"},
        {"/x/a.b.adm", "/home/u/korvana/Data/a.mdb"},
        {"/x/bez tecky", "/home/u/korvana/Data/bez teckymdb"},
        {"/x/Firmy.adm", "/home/u/korvana/Data/Obnova.mdb"},
        {"/x/fIRMY.stara.adm", "/home/u/korvana/Data/Obnova.mdb"},
        {"/home/u/korvana/Data/Firmy.mdb", "/home/u/korvana/Data/Obnova.mdb"},
        // The chosen file itself would be deleted as a stale copy.
        {"/home/u/korvana/Data/stara.mdb", "/home/u/korvana/Data/Obnova.mdb"},
        {"/home/u/korvana/Data/Obnova.mdb", "/home/u/korvana/Data/Obnova-1.mdb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backup::temporaryCopyPath(paths, QString::fromUtf8(c.chosen)),
                  QString::fromUtf8(c.copy))
            << c.chosen;
    // Letter case makes no difference here, and the journal beside the database counts as live
    // too. A name that merely begins the same way, such as Firmy.mdbx, does not.
    EXPECT_TRUE(backup::isLiveFile(paths, QStringLiteral("/home/u/korvana/Data/firmy.MDB")));
    EXPECT_TRUE(
        backup::isLiveFile(paths, QStringLiteral("/home/u/korvana/Data/Firmy.mdb-journal")));
    EXPECT_FALSE(backup::isLiveFile(paths, QStringLiteral("/home/u/korvana/Data/Firmy.mdbx")));
}

TEST_F(BackupTest, BackupAndRestoreThroughTheMainWindowGiveBackExactlyTheBackupsRows) {
    openSession();
    fill(db(), 3, 4, QStringLiteral("A"));
    // Text1 is a spare column that a restore does not carry, so this value tells below whether it
    // was left behind.
    db().sql().exec("UPDATE Firmy SET Text1 = 'spare' WHERE rowid = 1");
    db().sql().exec("UPDATE Firmy SET Tel2 = '' WHERE rowid = 2"); // an empty text stays empty
    // Taken after both updates, so it holds the spare text and the empty Tel2 that the restored
    // rows are measured against.
    const QStringList backedUp = snapshot(db());
    MainWindow& w = startMainWindow();

    const QString file = backupFolder() + QStringLiteral("/Korvana5_3_2024.adm");
    // Queued before the trigger, because the action asks for the file while trigger() is still
    // running.
    prompts().chooseFileNext(file);
    w.toolbarButton(9)->trigger();
    ASSERT_EQ(prompts().fileRequests().size(), 1u);
    const FileRequest save = prompts().fileRequests()[0];
    EXPECT_EQ(save.mode, FileRequest::Mode::Save);
    EXPECT_EQ(save.title, QStringLiteral("Vytvoření zálohy..."));
    EXPECT_EQ(save.folder, backupFolder());
    // The proposal follows today's date, while the file actually written has the fixed name queued
    // above; the two are checked separately.
    EXPECT_EQ(save.fileName, backup::proposedName(QDate::currentDate()));
    EXPECT_EQ(save.filter, QStringLiteral("Korvana (*.adm)|*.adm"));
    expectMessages({kBackedUp});
    EXPECT_EQ(snapshot(file), backedUp);
    // The copy went to a temporary file beside it and was renamed: nothing else is left there.
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Korvana5_3_2024.adm")});

    // More and changed rows than the backup holds.
    fill(db(), 5, 6, QStringLiteral("B"));
    // Renames the items of data set A as well. A restore that only added rows, or kept those it
    // found, would leave this text behind.
    db().sql().exec("UPDATE Polozky SET NazevPolozky = 'změněno'");
    // Drops the recorded requests and messages too, so the counts below start again from zero for
    // the restore.
    prompts().clear();

    prompts().chooseFileNext(file);
    w.menuItem(QStringLiteral("VZD"))->trigger();
    ASSERT_EQ(prompts().fileRequests().size(), 1u);
    const FileRequest open = prompts().fileRequests()[0];
    EXPECT_EQ(open.mode, FileRequest::Mode::Open);
    EXPECT_EQ(open.title, QStringLiteral("Vložení zálohovaných dat..."));
    EXPECT_EQ(open.folder, backupFolder());
    EXPECT_EQ(open.fileName, QString());
    EXPECT_EQ(open.filter, QStringLiteral("Korvana (*.adm)|*.adm"));
    expectMessages({replaceQuestion(QStringLiteral("Korvana5_3_2024.adm")), kRestored});

    // Exactly the backup's rows, the spare column left empty.
    QStringList expected = backedUp;
    // The one expected difference from the backup: the firm whose spare column held a text has
    // that column empty afterwards. All other fields have to match exactly.
    expected.replaceInStrings(QStringLiteral("|3:spare"), QStringLiteral("|5:"));
    EXPECT_EQ(snapshot(db()), expected);
    // The temporary copy, named after the backup with "mdb" for its extension, has to be gone once
    // the restore is over.
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Korvana5_3_2024.mdb"))));

    // The lists and the grid show the restored data, items in creation order.
    EXPECT_EQ(w.firmPanel().count(), 3);
    // Three firms again, not the eight that were there before the restore, with the first of data
    // set A as the current one: the panels have read the data anew.
    EXPECT_EQ(w.firmPanel().currentName(), QStringLiteral("Firma A 1"));
    EXPECT_EQ(w.invoicePanel().count(), 3);
    QTableWidget* grid = w.invoicePanel().GPolozka();
    QStringList shown;
    // A cell without an item gives an empty text, so the list keeps one entry for each grid row.
    for (int row = 0; row < grid->rowCount(); ++row)
        shown.append(grid->item(row, 0) ? grid->item(row, 0)->text() : QString());
    QStringList inOrder;
    for (const ItemRow& item : ItemStore(db()).ofInvoice(w.invoicePanel().currentNumber()))
        inOrder.append(item.NazevPolozky);
    // Items 2 and 3 share the creation moment 999.5 and items 0 and 1 share 1000.5. The lower
    // moment comes first, and inside a pair the insertion order decides.
    EXPECT_EQ(inOrder, (QStringList{QStringLiteral("Položka A 2"), QStringLiteral("Položka A 3"),
                                    QStringLiteral("Položka A 0"), QStringLiteral("Položka A 1")}));
    // Compares only as many grid rows as the invoice has items, so any further rows in the grid do
    // not matter.
    EXPECT_EQ(shown.mid(0, inOrder.size()), inOrder);
}

// A round trip with no change in between: each row has to come back as it was, which shows that
// backup and restore carry the same columns.
TEST_F(BackupTest, RestoreRightAfterABackupChangesNothing) {
    openSession();
    fill(db(), 4, 3, QStringLiteral("A"));
    const QStringList before = snapshot(db());
    const QString file = backupFolder() + QStringLiteral("/dnes.adm");
    backUp(file);
    restore(file);
    expectMessages({kBackedUp, replaceQuestion(QStringLiteral("dnes.adm")), kRestored});
    EXPECT_EQ(snapshot(db()), before);
}

TEST_F(BackupTest, NoAtTheQuestionChangesNothingAndRemovesTheTemporaryCopy) {
    openSession();
    fill(db(), 2, 2, QStringLiteral("A"));
    const QString file = backupFolder() + QStringLiteral("/a.b.adm");
    backUp(file);
    // Makes the live data differ from the backup. Without this, a restore carried out in spite of
    // No could go unnoticed.
    fill(db(), 1, 1, QStringLiteral("B"));
    const QByteArray live = fileBytes(paths().databaseFile());
    prompts().clear();

    WatchedPrompts watched(prompts());
    bool copyWhileAsking = false;
    // Looks while the question is open, since the copy exists only during the restore. The name
    // a.mdb comes from "a.b.adm" cut after its first dot.
    watched.onAsk = [&](const Message&) {
        copyWhileAsking = QFileInfo::exists(dataFile(QStringLiteral("a.mdb")));
    };
    prompts().answer(Answer::No);
    restore(file, watched);

    EXPECT_TRUE(copyWhileAsking);
    // The question is the only message: after No there is neither a success text nor an error.
    expectMessages({replaceQuestion(QStringLiteral("a.b.adm"))});
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("a.mdb"))));
    EXPECT_EQ(fileBytes(paths().databaseFile()), live);
}

// By the usual rule "Firmy.adm" would be copied to Firmy.mdb, which is the live database. The test
// looks at the moment of the question, when such a copy would already have overwritten it.
TEST_F(BackupTest, ABackupTitledFirmyNeverTouchesTheLiveFile) {
    openSession();
    fill(db(), 2, 2, QStringLiteral("A"));
    const QStringList backedUp = snapshot(db());
    const QString file = backupFolder() + QStringLiteral("/Firmy.adm");
    backUp(file);
    fill(db(), 2, 2, QStringLiteral("B"));
    const QStringList current = snapshot(db());
    // Remembered to show later that the rows were replaced inside the same file. With a new file
    // in its place, the open handle would go on writing to the old one.
    const ino_t liveInode = inodeOf(paths().databaseFile());
    prompts().clear();

    WatchedPrompts watched(prompts());
    watched.onAsk = [&](const Message& m) {
        // The closing message has only an OK button and comes after the data was replaced, when
        // the checks below no longer hold.
        if (m.buttons != Buttons::YesNo)
            return;
        // Read through the path, not the session's handle, so it sees what is in the file itself.
        EXPECT_EQ(snapshot(paths().databaseFile()), current);
        EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("Obnova.mdb"))));
    };
    restore(file, watched);

    expectMessages({replaceQuestion(QStringLiteral("Firmy.adm")), kRestored});
    EXPECT_EQ(snapshot(db()), backedUp);
    EXPECT_EQ(inodeOf(paths().databaseFile()), liveInode);
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Obnova.mdb"))));
    // The shared handle still writes into the file the program opens next time.
    fill(db(), 1, 0, QStringLiteral("C"));
    // One firm and one invoice without items make two more rows. They are counted through the
    // path, so the handle must have written them to this very file.
    EXPECT_EQ(snapshot(paths().databaseFile()).size(), backedUp.size() + 2);
}

// The three tables with the columns a restore reads.
const QByteArray kFaktury = "CREATE TABLE Faktury (IDFaktury INTEGER, FirmaD TEXT, UliceD TEXT, "
                            "PSCD TEXT, OkresD TEXT, ICOD TEXT, "
                            "DICD TEXT, Tel1D TEXT, FaxD TEXT, KodBankyD TEXT, CisloUctuD TEXT, "
                            "BankaD TEXT, FirmaO TEXT, UliceO TEXT, "
                            "PSCO TEXT, OkresO TEXT, ICOO TEXT, DICO TEXT, DatumVystaveni TEXT, "
                            "DatumUZP TEXT, ZpusobPlatby TEXT, "
                            "WebD TEXT);";
// The test that leaves a column out removes the exact text "Email TEXT, " from this statement. If
// it is worded or spaced differently here, nothing is removed and that case loses its point.
const QByteArray kFirmy = "CREATE TABLE Firmy (Firma TEXT, Ulice TEXT, PSC TEXT, Okres TEXT, Stat "
                          "TEXT, ICO TEXT, DIC TEXT, Tel1 TEXT, "
                          "Tel2 TEXT, Fax TEXT, Email TEXT, Web TEXT, Poznamka TEXT, Banka TEXT, "
                          "KodBanky TEXT, CisloUctu TEXT, "
                          "VarSymbol TEXT, KonstSymbol TEXT);";
// With kFaktury and kFirmy this makes a complete set. A file built from all three lacks only the
// spare columns, which a restore does not read.
const QByteArray kPolozky =
    "CREATE TABLE Polozky (IDFaktury INTEGER, IDPolozky REAL, NazevPolozky TEXT, "
    "PocetMJ REAL, MJ TEXT, CenaZaMJ REAL, DPH REAL, CelkemBezDPH REAL, CelkemSDPH REAL);";

// Each file is unusable for a reason of its own, from plain text to views named like the tables.
// All of them have to end in the same message, before any question is asked, and with the live
// file unchanged.
TEST_F(BackupTest, AFileThatIsNoUsableBackupLeavesTheLiveDataByteForByte) {
    const QString folder = root_.path() + QStringLiteral("/jine");
    QDir().mkpath(folder);
    // WriteOnly empties a file that is already there, so the damaged bytes fully replace the real
    // backup of the same name. The QFile closes on return, which puts the content on disk before
    // anything reads it.
    const auto writeFile = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // The connection closes when the lambda returns, so the restore finds a finished file that
    // nobody else has open.
    const auto makeDatabase = [&](const QString& name, const QByteArray& ddl) {
        const QString path = folder + QLatin1Char('/') + name;
        SQLite::Database made(QFile::encodeName(path).toStdString(),
                              SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        made.exec(ddl.constData());
        return path;
    };
    QByteArray damaged;
    {
        // A real backup with its table pages overwritten.
        openSession();
        fill(db(), 30, 10, QStringLiteral("X"));
        backUp(folder + QStringLiteral("/poskozena.adm"));
        // Closes the database before its folder is deleted below. The damaged bytes come from the
        // backup file, which lies outside that folder.
        session_.reset();
        damaged = fileBytes(folder + QStringLiteral("/poskozena.adm"));
        // Starts at byte 4296, so the first 4096 bytes with the database header stay whole and the
        // file still looks like a database. Each later block of 4096 bytes has 64 bytes
        // overwritten, so the damage shows only when those are read.
        for (qsizetype at = 4096 + 200; at < damaged.size(); at += 4096)
            damaged.replace(at, 64, QByteArray(64, '\x5a'));
    }
    // The session opened further down starts from an empty place and creates a new database, with
    // nothing left over from the data made for the damaged backup.
    QDir(paths().dataFolder()).removeRecursively();

    const QString files[] = {
        writeFile(QStringLiteral("text.adm"), "Toto není databáze, jen obyčejný text.\n"),
        writeFile(QStringLiteral("prazdny.adm"), QByteArray()),
        writeFile(QStringLiteral("poskozena.adm"), damaged),
        makeDatabase(QStringLiteral("bez_polozek.adm"), kFaktury + kFirmy),
        makeDatabase(QStringLiteral("bez_emailu.adm"),
                     kFaktury + QByteArray(kFirmy).replace("Email TEXT, ", "") + kPolozky +
                         "INSERT INTO Firmy (Firma) VALUES ('Cizí');"),
        // The live database takes rows only in its own text encoding.
        makeDatabase(QStringLiteral("utf16.adm"),
                     "PRAGMA encoding = 'UTF-16le';" + kFaktury + kFirmy + kPolozky),
        // Views answer a SELECT, but they are no tables of a backup.
        makeDatabase(QStringLiteral("pohledy.adm"),
                     "CREATE VIEW Faktury AS SELECT 1 AS IDFaktury;"
                     "CREATE VIEW Firmy AS SELECT 'x' AS Firma;"
                     "CREATE VIEW Polozky AS SELECT 1 AS IDFaktury;"),
    };

    // Opened only after all the bad files exist, so the live bytes taken next reflect nothing but
    // the fill.
    openSession();
    fill(db(), 2, 3, QStringLiteral("A"));
    const QByteArray live = fileBytes(paths().databaseFile());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        prompts().clear();
        restore(file);
        // A single message with no question before it: the file is judged before the user is asked
        // to give up the present data.
        expectMessages({unusable(QFileInfo(file).fileName())});
        EXPECT_EQ(fileBytes(paths().databaseFile()), live);
        // Neither the temporary copy nor a journal may stay behind after a refusal; the live
        // database is the only file in the folder.
        EXPECT_EQ(QDir(paths().dataFolder()).entryList(QDir::Files),
                  QStringList{QStringLiteral("Firmy.mdb")});
    }
    // A good file restores afterwards: the checks left the shared handle as it was.
    prompts().clear();
    fill(db(), 1, 1, QStringLiteral("B"));
    const QStringList withB = snapshot(db());
    backUp(folder + QStringLiteral("/dobra.adm"));
    // Sets the live data apart from dobra.adm, so that equality with `withB` can come only from a
    // restore that really took place.
    fill(db(), 1, 1, QStringLiteral("C"));
    restore(folder + QStringLiteral("/dobra.adm"));
    EXPECT_EQ(snapshot(db()), withB);
}

TEST_F(BackupTest, AnOlderBackupRestoresWithTheNewColumnsEmptyAndANewerOneIsRefused) {
    const QString folder = root_.path() + QStringLiteral("/zalohy");
    QDir().mkpath(folder);
    const QString old = folder + QStringLiteral("/stara.adm");
    writeFirstLayoutFile(old);
    QStringList expected;
    // Each row is a copy, because it is turned into the text expected after the restore while the
    // old file itself stays unchanged.
    for (QString row : snapshot(old)) {
        // Spare columns are not carried; the due date, the ISDOC UUID and the paid date the old
        // file lacks stay empty.
        row.replace(QStringLiteral("|3:staré"), QStringLiteral("|5:"));
        // The three empty fields stand for the columns that kSteps adds to Faktury, in the same
        // order. A new step on that table needs one more here, or the comparison fails.
        expected.append(
            row.startsWith(QLatin1String("Faktury|")) ? row + QStringLiteral("|5:|5:|5:") : row);
    }

    openSession();
    fill(db(), 2, 2, QStringLiteral("A"));
    // Invoice 1 is certain to exist, as fill() numbers invoices from 1, so the result can be
    // dereferenced without a test.
    InvoiceRow dated = *InvoiceStore(db()).find(1);
    dated.DatumSplatnosti = QStringLiteral("19.03.2024");
    InvoiceStore(db()).update(1, dated);
    const QStringList withDueDate = snapshot(db());
    const QString current = folder + QStringLiteral("/nova.adm");
    // Has to be made before the old backup is restored, because that restore replaces the rows
    // with the due date.
    backUp(current);

    restore(old);
    expectMessages({kBackedUp, replaceQuestion(QStringLiteral("stara.adm")), kRestored});
    EXPECT_EQ(snapshot(db()), expected);

    // A backup of this version carries the due date back.
    prompts().clear();
    // The live data now comes from the old file and has no due date, so finding one afterwards
    // shows that the backup brought it back.
    restore(current);
    EXPECT_EQ(snapshot(db()), withDueDate);
    EXPECT_EQ(InvoiceStore(db()).find(1)->DatumSplatnosti, QStringLiteral("19.03.2024"));

    // One from a newer version may hold what this one cannot carry.
    {
        // Raises only the number, here from 3 to 4, and leaves the tables alone, so the refusal
        // can rest on nothing else. The inner block closes the connection before the restore opens
        // the file.
        SQLite::Database newer(QFile::encodeName(current).toStdString(), SQLite::OPEN_READWRITE);
        newer.exec("PRAGMA user_version = " + std::to_string(upgrade::kVersion + 1));
    }
    const QByteArray live = fileBytes(paths().databaseFile());
    prompts().clear();
    restore(current);
    // A newer file gets a text of its own, not the one for unusable files, and no question comes
    // before it.
    expectMessages({{QStringLiteral("Záloha nova.adm je z novější verze programu Korvana a tato "
                                    "verze ji neumí načíst. Nynější data zůstala beze změny."),
                     QString(), Icon::Critical, Buttons::Ok, Answer::Ok}});
    EXPECT_EQ(fileBytes(paths().databaseFile()), live);
}

// A pipe, a folder and a device that never runs out of bytes: none of them can be copied to an end
// like a regular file. The refusal has to come before any of them is read.
TEST_F(BackupTest, ARestoreFromAnythingButARegularFileIsRefusedWithoutWaiting) {
    const QString folder = root_.path() + QStringLiteral("/jine");
    QDir().mkpath(folder + QStringLiteral("/slozka.adm"));
    const QString pipe = folder + QStringLiteral("/roura.adm");
    // The pipe has no writer, so an ordinary open for reading would block until one came.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    openSession();
    fill(db(), 2, 3, QStringLiteral("A"));
    const QByteArray live = fileBytes(paths().databaseFile());
    for (const QString& file :
         {pipe, folder + QStringLiteral("/slozka.adm"), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(file.toStdString());
        prompts().clear();
        // Opening a pipe waits for a writer: if the restore does, the writer comes after a
        // second and the test fails instead of hanging.
        std::atomic<bool> returned = false;
        // Both flags are atomic because two threads use them: the test sets `returned`, and the
        // helper thread sets `waited`.
        std::atomic<bool> waited = false;
        std::thread writer([&] {
            for (int ms = 0; ms < 1000 && !returned; ms += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Nothing to do when the restore came back in time. The folder and the device need no
            // writer to let go of them, so the thread ends for those as well.
            if (returned || file != pipe)
                return;
            waited = true;
            // Opening the writing end releases a reader stuck in open, and closing it at once
            // gives that reader the end of the file.
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
            if (fd >= 0)
                ::close(fd);
        });
        restore(file);
        // Set before join(), so the thread leaves its loop at the next 10 ms check and does not
        // use up the whole second.
        returned = true;
        writer.join();
        EXPECT_FALSE(waited);
        expectMessages({unusable(QFileInfo(file).fileName())});
        EXPECT_EQ(fileBytes(paths().databaseFile()), live);
        EXPECT_EQ(QDir(paths().dataFolder()).entryList(QDir::Files),
                  QStringList{QStringLiteral("Firmy.mdb")});
    }
}

// Covers a link to an existing file and one whose target does not exist yet. In both cases the
// backup has to land in the target and the link has to stay a link; renaming a finished copy over
// the link itself would replace it.
TEST_F(BackupTest, ABackupOverASymbolicLinkIsWrittenToTheFileItPointsTo) {
    // The link in the backup folder points to a file on another disk (here another folder).
    const QString usb = root_.path() + QStringLiteral("/usb");
    QDir().mkpath(usb);
    QDir().mkpath(backupFolder());
    QFile earlier(usb + QStringLiteral("/zaloha.adm"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier backup");
    earlier.close();
    const QString link = backupFolder() + QStringLiteral("/odkaz.adm");
    // A relative target counts from the folder that holds the link, not from the working
    // directory. The link checks below expect it resolved to the full path.
    ASSERT_TRUE(QFile::link(QStringLiteral("../usb/zaloha.adm"), link));
    const QString dangling = backupFolder() + QStringLiteral("/nova.adm");
    ASSERT_TRUE(QFile::link(usb + QStringLiteral("/nova.adm"), dangling));
    openSession();
    fill(db(), 2, 3, QStringLiteral("A"));

    prompts().answer(Answer::Yes);
    backUp(link);
    backUp(dangling);
    // Only the first backup asks, because its target exists. The dangling link leads to no file,
    // so there is nothing to overwrite, and the one scripted answer is enough.
    expectMessages({kOverwrite, kBackedUp, kBackedUp});
    for (const auto& [name, target] : {std::pair{link, usb + QStringLiteral("/zaloha.adm")},
                                       std::pair{dangling, usb + QStringLiteral("/nova.adm")}}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QFileInfo(name).isSymLink());
        EXPECT_EQ(QFile::symLinkTarget(name), target);
        // Opened through the link, so this also shows that the link leads to the new data.
        EXPECT_EQ(snapshot(name), snapshot(db()));
    }
    // Nothing half-written left in either folder.
    EXPECT_EQ(QDir(usb).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("nova.adm"), QStringLiteral("zaloha.adm")}));
    // The folder holds the two links and nothing else: no partial copy was made on this side
    // either. QDir::Hidden brings in names that begin with a dot.
    EXPECT_EQ(
        QDir(backupFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("nova.adm"), QStringLiteral("odkaz.adm")}));
}

// Goes through destinations that cannot take a backup and then through a write that breaks off
// half-way. After each one the user has to see the error, the live file has to be unchanged and an
// earlier backup has to be intact.
TEST_F(BackupTest, AFailedBackupShowsTheErrorKeepsAnEarlierFileAndTheDataWorking) {
    openSession();
    fill(db(), 2, 2, QStringLiteral("A"));
    const QString earlier = backupFolder() + QStringLiteral("/Korvana5_3_2024.adm");
    backUp(earlier);
    const QByteArray earlierBytes = fileBytes(earlier);
    ASSERT_FALSE(earlierBytes.isEmpty());
    // Enough data that the copy outgrows the file size limit below.
    fill(db(), 300, 4, QStringLiteral("B"));

    QFile plain(root_.path() + QStringLiteral("/soubor"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QStringList destinations = {
        root_.path() + QStringLiteral("/neni/zaloha.adm"), // no such folder
        plain.fileName() + QStringLiteral("/zaloha.adm"),  // a file in place of the folder
        QStringLiteral("/proc/zaloha.adm"),                // a folder nobody writes into
        paths().databaseFile(),                            // the live file itself
    };
    // The superuser may write into a folder in spite of its permissions, so the case with a locked
    // folder would not fail for that user and is left out.
    if (::geteuid() != 0) {
        const QString locked = root_.path() + QStringLiteral("/zamceno");
        QDir().mkpath(locked);
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        destinations.append(locked + QStringLiteral("/zaloha.adm"));
    }
    const QByteArray live = fileBytes(paths().databaseFile());
    for (const QString& destination : destinations) {
        SCOPED_TRACE(destination.toStdString());
        prompts().clear();
        backUp(destination);
        // Of these destinations only the live file exists, so the overwrite question comes for it
        // alone. Even after that question the backup is refused.
        if (QFileInfo::exists(destination))
            expectMessages({kOverwrite, kBackupFailed});
        else
            expectMessages({kBackupFailed});
        EXPECT_EQ(fileBytes(paths().databaseFile()), live);
    }

    // The disk fills up while the copy of the earlier backup's name is written (the copy may not
    // grow beyond 64 KiB): the earlier backup stays whole and no partial file is left.
    {
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with an error instead, which is what a full disk looks like to the program.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        // Lowers the soft limit only. The hard limit stays, so the process may raise the soft one
        // again right after the backup. The fill above added 300 firms, 300 invoices and 1200
        // items to outgrow these 65536 bytes.
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        prompts().clear();
        backUp(earlier);
        ::setrlimit(RLIMIT_FSIZE, &old);
    }
    // The question comes first because the earlier backup exists; the failure follows while the
    // new copy is being written.
    expectMessages({kOverwrite, kBackupFailed});
    EXPECT_EQ(fileBytes(earlier), earlierBytes);
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Korvana5_3_2024.adm")});

    // The program goes on reading and writing its data.
    FirmRow firm;
    firm.Firma = QStringLiteral("Po chybě");
    FirmStore(db()).insert(firm);
    // Inserted as "Po chybě" and looked up as "po chybě": the name is found without regard to
    // letter case, accented letter included.
    EXPECT_TRUE(FirmStore(db()).exists(QStringLiteral("po chybě")));
    // The file read through its path agrees with the session's handle, so the new firm has really
    // been stored.
    EXPECT_EQ(snapshot(paths().databaseFile()), snapshot(db()));
}

// The proposed name depends on the date alone, so two backups on one day meet in the same file. No
// has to keep the first one byte for byte, and Yes has to replace it with the present data.
TEST_F(BackupTest, ASecondBackupTheSameDayAsksBeforeOverwriting) {
    openSession();
    fill(db(), 1, 1, QStringLiteral("A"));
    const QString file =
        backupFolder() + QLatin1Char('/') + backup::proposedName(QDate(2024, 3, 5));
    backUp(file);
    const QByteArray first = fileBytes(file);
    // Makes a second backup differ from the first, so that both outcomes can be told apart by
    // content.
    fill(db(), 1, 1, QStringLiteral("B"));

    prompts().clear();
    prompts().answer(Answer::No);
    backUp(file);
    expectMessages({kOverwrite});
    EXPECT_EQ(fileBytes(file), first);

    prompts().clear();
    prompts().answer(Answer::Yes);
    backUp(file);
    expectMessages({kOverwrite, kBackedUp});
    EXPECT_EQ(snapshot(file), snapshot(db()));
}

// Neither ".adm" nor anything else is added to the name, even though the dialog's filter names
// that extension.
TEST_F(BackupTest, ANameTypedWithoutAnExtensionIsUsedAsTyped) {
    openSession();
    backUp(backupFolder() + QStringLiteral("/zaloha"));
    expectMessages({kBackedUp});
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), QStringList{QStringLiteral("zaloha")});
}

// No file choice is queued, which the scripted prompts treat as a cancelled dialog.
TEST_F(BackupTest, ACancelledDialogDoesNothingAndShowsNothing) {
    openSession();
    fill(db(), 1, 1, QStringLiteral("A"));
    const QByteArray live = fileBytes(paths().databaseFile());
    backup::VytvoreniZalohy(session(), prompts(), QDate(2024, 3, 5));
    // The callback fails the test when it runs: a cancelled restore has changed nothing that would
    // need a refresh.
    backup::VlozeniZalohovanychDat(session(), prompts(), [] { ADD_FAILURE() << "refreshed"; });
    // Shows that both routines got as far as their dialog, so the silence checked next comes from
    // the cancelling.
    EXPECT_EQ(prompts().fileRequests().size(), 2u);
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_FALSE(prompts().busy());
    // The first backup creates the folder under the data root; nothing is written into it.
    EXPECT_TRUE(QFileInfo(backupFolder()).isDir());
    EXPECT_TRUE(QDir(backupFolder()).isEmpty());
    EXPECT_EQ(fileBytes(paths().databaseFile()), live);
}

// The window's shortcuts have to win over the control that has the focus, even where Ctrl+V
// normally pastes. With no file queued, both dialogs count as cancelled and the data stays as it
// is from one target to the next.
TEST_F(BackupTest, CtrlVRestoresAndCtrlHBacksUpWhereverTheFocusIs) {
    MainWindow& w = startMainWindow();
    QList<QWidget*> targets = {w.firmPanel().lstFirma(), w.invoicePanel().lstFaktura(),
                               w.invoicePanel().GPolozka()};
    // Any text box of the window would take Ctrl+V as a paste.
    for (QWidget* box : w.findChildren<QLineEdit*>())
        targets.append(box);
    // Searched for separately from QTextEdit, since neither of the two classes derives from the
    // other.
    for (QWidget* box : w.findChildren<QPlainTextEdit*>())
        targets.append(box);
    for (QWidget* box : w.findChildren<QTextEdit*>())
        targets.append(box);
    for (QWidget* target : targets) {
        // A control on the tab at the back is not visible and could not take the focus, so its own
        // tab is brought forward first.
        w.selectTab(w.firmPanel().isAncestorOf(target) ? 0 : 1);
        // What is still hidden or disabled on its own tab cannot be typed into by a user either,
        // so it is passed over.
        if (!target->isVisible() || !target->isEnabled())
            continue;
        SCOPED_TRACE(target->objectName().toStdString());
        target->setFocus();
        // Cleared for each target, so that the two requests expected below come from these two key
        // presses alone.
        prompts().clear();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_H, Qt::ControlModifier);
        // ASSERT, because the next lines index both requests. Their order follows the keys: Ctrl+V
        // restores, Ctrl+H backs up.
        ASSERT_EQ(prompts().fileRequests().size(), 2u);
        EXPECT_EQ(prompts().fileRequests()[0].title, QStringLiteral("Vložení zálohovaných dat..."));
        EXPECT_EQ(prompts().fileRequests()[1].title, QStringLiteral("Vytvoření zálohy..."));
    }
}

} // namespace

namespace {

// The program's own dialogs: the save dialog proposes the dated name in the backup folder, and
// the overwrite question is a warning box with Yes as its default.
TEST_F(BackupTest, TheRealDialogsAskAboutAnExistingBackup) {
    openSession();
    const QString file =
        backupFolder() + QLatin1Char('/') + backup::proposedName(QDate(2024, 3, 5));
    // Goes through the scripted prompts and only prepares the file; the dialogs under test come
    // with the second backup.
    backUp(file);
    const QByteArray first = fileBytes(file);
    fill(db(), 1, 1, QStringLiteral("B"));

    QtPrompts real;
    bool asked = false;
    // Registered before the call, because the routine does not return until its dialogs are closed
    // and nothing after it could answer them.
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vytvoření zálohy..."));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(QDir(dialog->directory()).absolutePath(), backupFolder());
        // The scripted requests carry the filter as "Korvana (*.adm)|*.adm"; the real dialog has
        // to show only the part before the bar.
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Korvana (*.adm)")});
        // Registered before the file dialog is accepted, as the question can open as soon as that
        // happens.
        onNextModal([&](QWidget* next) {
            auto* box = qobject_cast<QMessageBox*>(next);
            ASSERT_NE(box, nullptr);
            asked = true;
            EXPECT_EQ(box->text(), kOverwrite.text);
            EXPECT_EQ(box->windowTitle(), kOverwrite.title);
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
            // No keeps the earlier backup, which the comparison of bytes at the end confirms,
            // although Yes is the default button.
            box->button(QMessageBox::No)->click();
        });
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept itself is protected
    });
    backup::VytvoreniZalohy(session(), real, QDate(2024, 3, 5));
    // The checks on the box run only inside the handler. If the question never appeared they would
    // be skipped without a failure, and this line reports that.
    EXPECT_TRUE(asked);
    EXPECT_EQ(fileBytes(file), first);
}

} // namespace
