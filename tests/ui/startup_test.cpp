#include "support/app_fixture.h"

#include "store/error.h"
#include "ui/startup.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/Database.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace korvana;
using korvana::test::DataRootTest;

class StartupTest : public DataRootTest {};

TEST_F(StartupTest, AFileThatIsNoUsableDatabaseIsReportedAndLeftAsItWas) {
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        const char* error;
    } cases[] = {
        {"empty file", [](const QString& path) { QFile f(path); f.open(QIODevice::WriteOnly); }, "no such table"},
        {"other tables only",
         [](const QString& path) {
             SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             db.exec("CREATE TABLE Jine (x INTEGER)");
         },
         "no such table"},
        {"not a database",
         [](const QString& path) {
             QFile f(path);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(2048, 'x'));
         },
         "not a database"},
    };
    for (const auto& c : cases) {
        QDir(paths().dataFolder()).removeRecursively();
        QDir().mkpath(paths().dataFolder());
        c.make(paths().databaseFile());
        const QByteArray before = korvana::test::fileDigest(paths().databaseFile());
        prompts().clear();

        EXPECT_FALSE(startProgram(paths(), prompts()).has_value()) << c.what;
        ASSERT_EQ(prompts().messages().size(), 1u) << c.what;
        const Message& shown = prompts().messages()[0].message;
        EXPECT_EQ(shown.icon, Icon::Critical);
        EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.error))) << c.what << ": " << shown.text.toStdString();
        EXPECT_EQ(korvana::test::fileDigest(paths().databaseFile()), before) << c.what;
    }
}

TEST_F(StartupTest, ADatabaseThatMayNotBeWrittenIsRefusedAtStartUp) {
    // Made once by a normal start, then opened by a user who may only read it.
    { Session first(paths()); }
    QFile::setPermissions(root_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                            QFile::ExeOther);
    QFile::setPermissions(paths().dataFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(paths().databaseFile(), QFile::ReadOwner | QFile::ReadOther);
    QFile::setPermissions(settingsFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);

    // Root may write any file, so the refusal is checked as an ordinary user in a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        try {
            Database db(paths().databaseFile());
            _exit(1);
        } catch (const StoreError& e) {
            _exit(e.text().contains(QStringLiteral("readonly")) ? 0 : 2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened for writing anyway, 2: another error, 3: no user to be";
}
