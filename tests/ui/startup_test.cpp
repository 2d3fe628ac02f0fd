/*
 * Checks that start-up refuses data it cannot use and leaves the disk as it found it. Each
 * situation is set up on the fixture's temporary data root, the folder is listed with file
 * digests, start-up is tried, and the listing is compared afterwards. Most refusals are tried
 * twice: by startProgram() inside the test, where the message can be read from the prompts, and by
 * the real executable as a separate process, where the exit code and the error output are read.
 * Cases about permissions run as an ordinary user, because root is not held back by file modes.
 * The last test follows the lock file through a running, a refused and a killed program.
 */
#include "support/app_fixture.h"
#include "support/ordinary_user.h"

#include "store/columns.h"
#include "store/error.h"
#include "store/upgrade.h"
#include "support/sample_data.h"
#include "ui/startup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include <random>

using namespace korvana;
using korvana::test::DataRootTest;

namespace {

// Every entry under `folder` with the digest of each file: equal listings mean nothing was
// added, removed or changed.
QStringList tree(const QString& folder) {
    QStringList entries;
    // Hidden and system entries are listed too, so that a leftover file with a leading dot would
    // also show up as a difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        // A folder is entered as its relative path with a slash, such as "Data/", and a file as
        // its path, a space and its digest in hex. An empty folder that start-up created is
        // therefore noticed as well.
        entries.append(it.fileInfo().isDir()
                           ? name + QLatin1Char('/')
                           : name + QLatin1Char(' ') + korvana::test::fileDigest(path).toHex());
    }
    // QDirIterator promises no order, so two listings of the same tree can be compared only once
    // sorted.
    entries.sort();
    return entries;
}

struct ProgramRun {
    int exitCode = -1;
    QString errors; // the standard error output
};

// The real program on `root`, with nobody at the screen.
void setUpProgram(QProcess& program, const QString& root, const QString& settings) {
    // Starts from the test's own environment, so that library paths and the like still hold, and
    // replaces only what ties the program to the user and the screen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVANA_HOME"), root);
    env.insert(QStringLiteral("KORVANA_UNATTENDED"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Configuration and runtime files go to the test's settings folder, away from those of the
    // user running the tests.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), settings);
    program.setProcessEnvironment(env);
}

// The same, run to its end.
ProgramRun runProgram(const QString& root, const QString& settings, bool asOrdinaryUser = false) {
    QProcess program;
    setUpProgram(program, root, settings);
    QString executable = QStringLiteral(KORVANA_PROGRAM);
    // The build tree may lie where an ordinary user cannot go (a checkout under /root), so that
    // user runs a copy of the program from a folder anyone may enter.
    QTemporaryDir copyFolder;
    // The folder for the copy is declared outside this branch because it deletes itself when it
    // goes out of scope, and the copy has to exist until the program has ended.
    if (asOrdinaryUser) {
        const QString copy = copyFolder.path() + QStringLiteral("/korvana");
        EXPECT_TRUE(QFile::copy(executable, copy));
        // QTemporaryDir makes a folder that only its owner may enter, so both it and the copy are
        // opened to others before the start.
        korvana::test::setMode(copyFolder.path(), 0755);
        korvana::test::setMode(copy, 0755);
        executable = copy;
        korvana::test::startsAsOrdinaryUser(program);
    }
    program.start(executable, {});
    EXPECT_TRUE(program.waitForFinished(30000)) << "the program did not end";
    ProgramRun run;
    run.errors = QString::fromUtf8(program.readAllStandardError());
    // After a crash exitCode() means nothing; -1 keeps it apart from the 1 that the refusal tests
    // expect.
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    return run;
}

} // namespace

class StartupTest : public DataRootTest {
protected:
    // What start-up showed, checked to be the one critical message.
    QString refusal() {
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT;
        // the check for an empty list then keeps the [0] below in range.
        EXPECT_EQ(prompts().messages().size(), 1u);
        if (prompts().messages().empty())
            return {};
        EXPECT_EQ(prompts().messages()[0].message.icon, Icon::Critical);
        return prompts().messages()[0].message.text;
    }
};

TEST_F(StartupTest, AFileThatIsNoUsableDatabaseIsReportedAndLeftAsItWas) {
    // A real database with enough rows to span many pages, to be cut short.
    QByteArray real;
    {
        openSession();
        sample::fill(db(), {200, 300, 5}, 7);
        // The session is closed before the file is read, so that the bytes are those of a database
        // nobody has open.
        session_.reset();
        QFile file(paths().databaseFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        real = file.readAll();
        // More than 65536 bytes, so that the cut at half and the damage between page one and the
        // middle both hit several pages.
        ASSERT_GT(real.size(), 16 * 4096);
    }
    const auto write = [](const QByteArray& bytes) {
        // The bytes are captured by value, since the returned function runs long after temporaries
        // such as real.left(100) are gone.
        return [bytes](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
    };
    // The file with another schema version in its header (4 bytes at 60, most significant first).
    const auto versioned = [](QByteArray bytes, int version) {
        // Version 1 shifts by 24, 16, 8 and 0 and gives the bytes 0, 0, 0, 1 at offsets 60 to 63,
        // where SQLite keeps the user version.
        for (int i = 0; i < 4; ++i)
            bytes[60 + i] = static_cast<char>((version >> (8 * (3 - i))) & 0xff);
        return bytes;
    };
    const auto sqlite = [](const char* ddl) {
        // The connection closes when the function returns, so the file is complete before start-up
        // looks at it.
        return [ddl](const QString& path) {
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec(ddl);
        };
    };
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(42);
    QByteArray noise(16 * 1024, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random() & 0xff);
    // The schema on the first page whole, the tables' own pages after it overwritten: only the
    // first read of the rows finds the damage.
    QByteArray damaged = real;
    // Starts at 4096 to spare the first page and stops at the middle, so the file keeps its length
    // and a readable header.
    for (qsizetype i = 4096; i < damaged.size() / 2; ++i)
        damaged[i] = static_cast<char>(random() & 0xff);

    // `make` creates the bad file at the given path and `error` is a part of the message expected
    // for it. The cut to half rounds down to whole pages: 21 pages are 86016 bytes, half is 43008,
    // and 43008 / 4096 * 4096 leaves 40960, ten full pages. The file then ends on a page boundary
    // but is shorter than its header says.
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        const char* error;
    } cases[] = {
        {"empty file", write({}), "chybí tabulka Faktury"},
        {"other tables only", sqlite("CREATE TABLE Jine (x INTEGER)"), "chybí tabulka Faktury"},
        {"not a database", write(QByteArray(2048, 'x')), "not a database"},
        {"cut to half its pages", write(real.left(real.size() / 2 / 4096 * 4096)), "malformed"},
        {"cut to 100 bytes", write(real.left(100)), "malformed"},
        {"random bytes", write(noise), "not a database"},
        {"rows damaged", write(damaged), "malformed"},
        // Found before an upgrade step could write to it.
        {"rows damaged, an older version", write(versioned(damaged, 0)), "malformed"},
        {"a newer version", write(versioned(real, upgrade::kVersion + 1)), "novější verze"},
        {"a folder", [](const QString& path) { QDir().mkpath(path + QStringLiteral("/uvnitr")); },
         "unable to open"},
        {"same names, other columns",
         sqlite("CREATE TABLE Faktury (id INTEGER PRIMARY KEY, castka REAL);"
                "CREATE TABLE Firmy (id INTEGER PRIMARY KEY, nazev TEXT);"
                "CREATE TABLE Polozky (id INTEGER, popis TEXT);"
                "INSERT INTO Firmy (nazev) VALUES ('Jiná');"),
         "tabulce Faktury chybí sloupec IDFaktury"},
        {"the firms a view",
         sqlite("CREATE TABLE Faktury (" KORVANA_FAKTURY_COLUMNS ");"
                "CREATE TABLE Polozky (" KORVANA_POLOZKY_COLUMNS ");"
                "CREATE TABLE Jine (" KORVANA_FIRMY_COLUMNS ");"
                "CREATE VIEW Firmy AS SELECT * FROM Jine;"),
         "Firmy není obyčejná tabulka"},
    };
    const QString file = QDir::toNativeSeparators(paths().databaseFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the case before left behind; one of them puts a folder where the file
        // belongs.
        QDir(paths().dataFolder()).removeRecursively();
        QDir().mkpath(paths().dataFolder());
        c.make(paths().databaseFile());
        // Listed after the bad file is made and before anything opens it, so a journal or other
        // file left by start-up would show as a difference.
        const QStringList before = tree(paths().dataFolder());
        // refusal() expects exactly one message, so those of the previous case have to go first.
        prompts().clear();

        EXPECT_FALSE(startProgram(paths(), prompts()).has_value());
        const QString shown = refusal();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.error))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(file)) << shown.toStdString();
        EXPECT_EQ(tree(paths().dataFolder()), before);

        // The whole program says the same and ends with a failure status.
        const ProgramRun run = runProgram(root_.path(), settingsFolder());
        EXPECT_EQ(run.exitCode, 1);
        // Compared with the whole text shown in the test, not just the fragment, so both ways of
        // starting have to report the same thing.
        EXPECT_TRUE(run.errors.contains(shown)) << run.errors.toStdString();
        EXPECT_EQ(tree(paths().dataFolder()), before);
    }
}

TEST_F(StartupTest, ADataRootThatMayNotBeWrittenEndsStartUpAndCreatesNothing) {
    using korvana::test::setMode;
    // The program will run as another user, who has to be able to write its settings here.
    setMode(settingsFolder(), 0777);
    const struct {
        const char* what;
        bool dataFolder; // whether Data/ is there, with nothing in it
        QString error;
    } cases[] = {
        {"no Data folder", false,
         QStringLiteral("Nelze vytvořit složku ") + QDir::toNativeSeparators(paths().dataFolder())},
        {"an empty Data folder", true,
         QStringLiteral("Do složky %1 nelze zapisovat")
             .arg(QDir::toNativeSeparators(paths().dataFolder()))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the root at 0555, where nothing can be removed or created, so it
        // is opened before the Data folder is set up.
        setMode(root_.path(), 0755);
        QDir(paths().dataFolder()).removeRecursively();
        if (c.dataFolder) {
            ASSERT_TRUE(QDir().mkpath(paths().dataFolder()));
            setMode(paths().dataFolder(), 0555);
        }
        // Closed last, after mkpath(), and before the listing: from here on the ordinary user can
        // read and enter the root but create nothing in it.
        setMode(root_.path(), 0555);
        const QStringList before = tree(root_.path());

        EXPECT_TRUE(korvana::test::asOrdinaryUser([&] {
            EXPECT_FALSE(startProgram(paths(), prompts()).has_value());
            const QString shown = refusal();
            EXPECT_TRUE(shown.startsWith(c.error)) << shown.toStdString();
        }));
        EXPECT_EQ(tree(root_.path()), before);

        const ProgramRun run = runProgram(root_.path(), settingsFolder(), true);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(c.error)) << run.errors.toStdString();
        EXPECT_EQ(tree(root_.path()), before);
        // A folder without write permission could not be emptied by its owner during clean-up.
        if (c.dataFolder)
            setMode(paths().dataFolder(), 0755);
    }
    setMode(root_.path(), 0700);
}

TEST_F(StartupTest, ADatabaseThatMayNotBeWrittenIsRefusedAtStartUp) {
    // Made once by a normal start, then opened by a user who may only read it.
    { Session first(paths()); }
    // Others may read and enter the root and the Data folder but not write there, so no journal
    // can be created beside the database either.
    QFile::setPermissions(root_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(paths().dataFolder(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ReadOther |
                                                    QFile::ExeOther);
    // No write permission even for the owner.
    QFile::setPermissions(paths().databaseFile(), QFile::ReadOwner | QFile::ReadOther);
    QFile::setPermissions(settingsFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::WriteOther |
                                                QFile::ExeOther);

    // Root may write any file, so the refusal is checked as an ordinary user in a child process.
    EXPECT_TRUE(korvana::test::asOrdinaryUser([&] {
        // Opens the database directly instead of through startProgram(), so the text checked is
        // the one the store itself puts into its error.
        try {
            Database db(paths().databaseFile());
            // Reached only if the constructor did not throw; without it an opened database would
            // pass the test unnoticed.
            ADD_FAILURE() << "opened for writing anyway";
        } catch (const StoreError& e) {
            EXPECT_TRUE(
                e.text().startsWith(QStringLiteral("Databázi %1 nelze otevřít: ")
                                        .arg(QDir::toNativeSeparators(paths().databaseFile()))))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("readonly"))) << e.text().toStdString();
        }
    }));
}

TEST_F(StartupTest, ASecondProgramOnTheSameDataIsRefusedAndOneThatWasKilledLocksNobodyOut) {
    // The data made beforehand, so the running program writes nothing while it is looked at.
    { Session made(paths()); }
    const auto holder = [this] {
        // Reads the process id recorded in the lock file without taking the lock; 0 stands for no
        // readable lock file, which matches no running process.
        qint64 pid = 0;
        QString host, application;
        return QLockFile(paths().lockFile()).getLockInfo(&pid, &host, &application) ? pid : 0;
    };
    QProcess first;
    setUpProgram(first, root_.path(), settingsFolder());
    first.start(QStringLiteral(KORVANA_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());
    // waitForStarted() says only that the process exists. Waiting until the lock names it makes
    // sure the second program cannot get there first.
    ASSERT_TRUE(korvana::test::waitFor([&] { return holder() == first.processId(); }, 20000));
    // Taken while the first program holds the lock, so the lock file is part of the listing and
    // must stay unchanged too.
    const QStringList before = tree(root_.path());

    const QString refused = QStringLiteral("už pracuje s daty ve složce %1.")
                                .arg(QDir::toNativeSeparators(root_.path()));
    const ProgramRun second = runProgram(root_.path(), settingsFolder());
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.errors.contains(refused)) << second.errors.toStdString();
    EXPECT_FALSE(startProgram(paths(), prompts()).has_value());
    EXPECT_TRUE(refusal().contains(refused));
    EXPECT_EQ(tree(root_.path()), before);
    // The refusals must not have ended the program that was there first.
    EXPECT_EQ(first.state(), QProcess::Running);

    // A program that dies leaves its lock file behind; the next start takes it over.
    first.kill();
    // Besides waiting, this collects the dead process; until then its id still exists and the lock
    // could seem to belong to a live program.
    ASSERT_TRUE(first.waitForFinished());
    ASSERT_TRUE(QFileInfo::exists(paths().lockFile()));
    QProcess next;
    setUpProgram(next, root_.path(), settingsFolder());
    next.start(QStringLiteral(KORVANA_PROGRAM), {});
    ASSERT_TRUE(next.waitForStarted());
    // Also ends when the new program has exited, so a refused start fails at once instead of after
    // 20 seconds.
    EXPECT_TRUE(korvana::test::waitFor(
        [&] { return holder() == next.processId() || next.state() != QProcess::Running; }, 20000));
    EXPECT_EQ(holder(), next.processId()) << next.readAllStandardError().toStdString();
    EXPECT_EQ(next.state(), QProcess::Running);
    // This program would go on running, so it is killed and waited for before the fixture removes
    // its data folder.
    next.kill();
    next.waitForFinished();
}
