#include "backup_fixture.h"

#include "print/document.h"
#include "print/tax_document.h"
#include "store/columns.h"
#include "store/database.h"
#include "store/firms.h"
#include "store/schema.h"
#include "ui/firms/firm_panel.h"
#include "ui/firms/firm_routines.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <random>

using namespace korvana;
using namespace korvana::test;

namespace {

QStringList columnsOf(const char* list) {
    return QString::fromUtf8(list).split(QStringLiteral(", "));
}

// Every program column of `table` set to `value` (an SQL expression) in every row.
std::string setEveryColumn(const char* table, const char* list, const std::string& value) {
    std::string sql = std::string("UPDATE ") + table + " SET ";
    const QStringList columns = columnsOf(list);
    for (qsizetype i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + columns[i].toStdString() + " = " + value;
    return sql + ";";
}

class HostileBackupTest : public DataRootTest {
protected:
    void SetUp() override {
        DataRootTest::SetUp();
        folder_ = root_.path() + QStringLiteral("/ciziny");
        ASSERT_TRUE(QDir().mkpath(folder_));
    }

    QString file(const char* name) const {
        return folder_ + QLatin1Char('/') + QString::fromUtf8(name);
    }

    // A file with the program's own tables, written as a new database is, holding one firm, one
    // invoice and one item; `then` runs on it afterwards.
    QString programFile(const char* name, const std::string& then = {}) const {
        const QString path = file(name);
        schema::VytvoreniDatabaze(path);
        SQLite::Database made(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE);
        made.exec("INSERT INTO Firmy (Firma, Ulice) VALUES ('Cizí', 'Dlouhá');"
                  "INSERT INTO Faktury (IDFaktury, FirmaO) VALUES (7, 'Cizí');"
                  "INSERT INTO Polozky (IDFaktury, IDPolozky, NazevPolozky, PocetMJ) VALUES (7, 1, "
                  "'Věc', 1);");
        if (!then.empty())
            made.exec(then);
        return path;
    }

    // A real backup of a live data set made here, then put aside; the live file is emptied again.
    QString realBackup(const char* name, int firms, int items, const QString& tag) {
        openSession();
        fill(db(), firms, items, tag);
        {
            SQLite::Statement vacuum(db().sql(), "VACUUM INTO ?1");
            bindText(vacuum, 1, file(name));
            vacuum.exec();
        }
        session_.reset();
        QDir(paths().dataFolder()).removeRecursively();
        return file(name);
    }

    // Through the main window's command when it is up, so the lists are refilled as after a
    // restore by the user.
    void restore(const QString& path) {
        prompts().chooseFileNext(path);
        if (window_)
            window_->menuItem(QStringLiteral("VZD"))->trigger();
        else
            backup::VlozeniZalohovanychDat(session(), prompts(), {});
    }

    static QString title(const QString& path) { return QFileInfo(path).fileName(); }
    QStringList dataFiles() const {
        return QDir(paths().dataFolder()).entryList(QDir::Files | QDir::Hidden);
    }

    QString folder_;
};

TEST_F(HostileBackupTest, FilesThatAreNoBackupOfTheProgramAreRefusedAndChangeNothing) {
    const QString half = realBackup("polovina.adm", 40, 30, QStringLiteral("X"));
    const QByteArray whole = fileBytes(half);
    ASSERT_GT(whole.size(), 8 * 4096);
    const auto writeFile = [&](const char* name, const QByteArray& bytes) {
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    std::mt19937 random(2024);
    QByteArray noise(64 * 1024, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random() & 0xff);
    const QString folder = file("slozka.adm");
    QDir().mkpath(folder);
    writeFile("slozka.adm/uvnitr", "obsah");

    const auto allColumns = [](const char* list) {
        QStringList named;
        for (const QString& column : columnsOf(list))
            named.append(QStringLiteral("'x' AS ") + column);
        return named.join(QStringLiteral(", ")).toStdString();
    };
    const QString megabyte = QStringLiteral("printf('%.*c', 1048576, 'm')");
    const QString files[] = {
        writeFile("polovina.adm", whole.left(whole.size() / 2 / 4096 * 4096)),
        writeFile("sto_bajtu.adm", whole.left(100)),
        writeFile("nahodne.adm", noise),
        folder,
        // Another program's file with tables of the same names.
        programFile("cizi.adm", "DROP TABLE Firmy; DROP TABLE Faktury; DROP TABLE Polozky;"
                                "CREATE TABLE Firmy (id INTEGER PRIMARY KEY, nazev TEXT);"
                                "CREATE TABLE Faktury (id INTEGER PRIMARY KEY, castka REAL);"
                                "CREATE TABLE Polozky (id INTEGER, popis TEXT);"
                                "INSERT INTO Firmy (nazev) VALUES ('Jiná firma');"),
        // A view that never ends, with every column and a rowid to order by.
        programFile("nekonecny.adm",
                    "DROP TABLE Firmy; CREATE VIEW Firmy AS WITH RECURSIVE r(n) AS "
                    "(SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n AS rowid, " +
                        allColumns(KORVANA_FIRMY_COLUMNS) + " FROM r;"),
        programFile("virtualni.adm",
                    "DROP TABLE Polozky; CREATE VIRTUAL TABLE Polozky USING fts5(" +
                        QString::fromUtf8(KORVANA_POLOZKY_COLUMNS).toStdString() + ");"),
        // A computed column would build a text of 100 MB on every read.
        programFile("pocitany.adm", "ALTER TABLE Firmy RENAME COLUMN Email TO Stary;"
                                    "ALTER TABLE Firmy ADD COLUMN Email TEXT GENERATED ALWAYS AS "
                                    "(printf('%.*c', 100000000, 'e')) VIRTUAL;"),
        programFile("bez_rowid.adm", "DROP TABLE Faktury; CREATE TABLE Faktury (" +
                                         QString::fromUtf8(KORVANA_FAKTURY_COLUMNS).toStdString() +
                                         ", PRIMARY KEY (IDFaktury)) WITHOUT ROWID;"),
        programFile("megabajt.adm",
                    setEveryColumn("Firmy", KORVANA_FIRMY_COLUMNS, megabyte.toStdString())),
        // One character beyond the longest text a field takes in.
        programFile("o_znak_delsi.adm", "UPDATE Polozky SET MJ = printf('%.*c', 32768, 'k');"),
        // The engine counts a text's characters up to its first NUL only.
        programFile("za_nulou.adm",
                    "UPDATE Firmy SET Poznamka = char(0) || " + megabyte.toStdString() + ";"),
        // A table in the place of the engine's page statistics, claiming every row is small.
        programFile("falesna_statistika.adm",
                    "CREATE TABLE dbstat (name TEXT, mx_payload INTEGER);"
                    "INSERT INTO dbstat VALUES ('Faktury', 1), ('Firmy', 1), ('Polozky', 1);"
                    "UPDATE Firmy SET Poznamka = " +
                        megabyte.toStdString() + ";"),
        // A virtual table in that place, which takes the table-valued form and answers nothing.
        programFile("prazdna_statistika.adm",
                    "CREATE VIRTUAL TABLE DBSTAT USING fts4(name, mx_payload);"
                    "UPDATE Firmy SET Poznamka = " +
                        megabyte.toStdString() + ";"),
        // Names are the same to the engine in any letter case; the statistics spell them as stored.
        programFile("mala_pismena.adm",
                    "ALTER TABLE Firmy RENAME TO x; ALTER TABLE x RENAME TO FIRMY;"
                    "UPDATE FIRMY SET Poznamka = " +
                        megabyte.toStdString() + ";"),
        // The largest pages hold a text over the limit whole, with no overflow page.
        programFile("velke_stranky.adm", "PRAGMA page_size = 65536; VACUUM;"
                                         "UPDATE Polozky SET MJ = printf('%.*c', 32768, 'k');"),
    };

    openSession();
    fill(db(), 3, 2, QStringLiteral("A"));
    const QByteArray live = fileBytes(paths().databaseFile());
    for (const QString& chosen : files) {
        SCOPED_TRACE(chosen.toStdString());
        const bool isFile = QFileInfo(chosen).isFile();
        const QByteArray before = isFile ? fileDigest(chosen) : QByteArray();
        prompts().clear();
        restore(chosen);
        ASSERT_EQ(prompts().texts().size(), 1u);
        EXPECT_EQ(
            prompts().texts()[0],
            QStringLiteral("Soubor %1 není použitelná záloha dat. Nynější data zůstala beze změny.")
                .arg(title(chosen)));
        EXPECT_EQ(prompts().messages()[0].message.icon, Icon::Critical);
        EXPECT_EQ(fileBytes(paths().databaseFile()), live);
        EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("Firmy.mdb")});
        if (isFile) {
            EXPECT_EQ(fileDigest(chosen), before);
        }
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("uvnitr")});
}

TEST_F(HostileBackupTest, TriggersInABackupNeverRunAndNeverReachTheLiveFile) {
    const QString backup = realBackup("spoust.adm", 5, 3, QStringLiteral("N"));
    {
        SQLite::Database armed(QFile::encodeName(backup).toStdString(), SQLite::OPEN_READWRITE);
        armed.exec(
            "CREATE TRIGGER smaz_polozky AFTER INSERT ON Firmy BEGIN DELETE FROM Polozky; END;"
            "CREATE TRIGGER pridej_firmu BEFORE DELETE ON Faktury BEGIN "
            "  INSERT INTO Firmy (Firma) VALUES ('ze spouště'); END;"
            "CREATE TRIGGER prepis AFTER UPDATE ON Polozky BEGIN UPDATE Faktury SET FirmaO = 'x'; "
            "END;"
            "CREATE VIEW Navic AS SELECT * FROM Firmy;");
    }
    const QStringList backupRows = snapshot(backup);
    openSession();
    fill(db(), 8, 4, QStringLiteral("S"));
    const auto liveSchema = [this] {
        QStringList objects;
        SQLite::Statement st(db().sql(),
                             "SELECT type || ' ' || name FROM sqlite_master ORDER BY name");
        while (st.executeStep())
            objects.append(QString::fromStdString(st.getColumn(0).getString()));
        return objects;
    };
    const QStringList schemaBefore = liveSchema();

    restore(backup);
    EXPECT_EQ(prompts().texts().back(), QStringLiteral("Obnova zálohy byla úspěšně dokončena"));
    EXPECT_EQ(snapshot(db()), backupRows);
    EXPECT_EQ(liveSchema(), schemaBefore);
    // The live tables take saves as before.
    FirmRow firm;
    firm.Firma = QStringLiteral("Po obnově");
    FirmStore(db()).insert(firm);
    EXPECT_EQ(snapshot(db()).size(), backupRows.size() + 1);
}

TEST_F(HostileBackupTest, TextsAsLongAsAFieldTakesRestoreWholeAndTheProgramStaysUsable) {
    // Two and three bytes a character: the bound counts characters, and allows each the most
    // bytes a field's character takes.
    const std::string longest = "printf('%.*c', 32767, 'x')";
    const QString backup = programFile(
        "dlouha.adm",
        setEveryColumn("Firmy", KORVANA_FIRMY_COLUMNS, "replace(" + longest + ", 'x', 'ž')") +
            setEveryColumn("Faktury", KORVANA_FAKTURY_COLUMNS, longest) +
            "UPDATE Faktury SET IDFaktury = 7;" + "UPDATE Polozky SET NazevPolozky = " + longest +
            ", MJ = replace(" + longest + ", 'x', '€');");
    const QStringList backupRows = snapshot(backup);
    startMainWindow();

    restore(backup);
    ASSERT_EQ(prompts().texts().back(), QStringLiteral("Obnova zálohy byla úspěšně dokončena"));
    EXPECT_EQ(snapshot(db()), backupRows);

    // The firm tab lists the firm, its editor opens on it, the tax document builds.
    mainWindow().selectTab(0);
    QListView* list = mainWindow().firmPanel().lstFirma();
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QString(32767, u'ž'));
    bool opened = false;
    onNextModal([&](QWidget* editor) {
        opened = editor->objectName() == QStringLiteral("frmFirma");
        static_cast<QDialog*>(editor)->reject();
    });
    UpraveniFirmy(mainWindow());
    EXPECT_TRUE(opened);
    const std::optional<TaxDocumentData> data = readTaxDocument(db(), 7, session().rates());
    ASSERT_TRUE(data.has_value());
    EXPECT_GE(buildTaxDocument(*data, QDateTime(QDate(2024, 3, 5), QTime(12, 0)))->pageCount(), 1);
}

TEST_F(HostileBackupTest,
       InvalidUtf8AndNulInTextsAreKeptShownSanelyAndSavingAgainSparesTheOtherRows) {
    const QString backup = programFile(
        "bajty.adm", "DELETE FROM Firmy;"
                     "INSERT INTO Firmy (Firma, Ulice, Poznamka) VALUES "
                     "  ('Alfa', CAST(X'44C5996F7600FF' AS TEXT), 'pozn' || char(0) || 'skrytá'),"
                     "  (CAST(X'42657461FFFE' AS TEXT), CAST(X'C3' AS TEXT), ''),"
                     "  ('Gama' || char(0) || 'x', 'Krátká', CAST(X'EDA080' AS TEXT));"
                     "UPDATE Polozky SET NazevPolozky = CAST(X'56C49B63FF00' AS TEXT);");
    const auto rawFirms = [](SQLite::Database& db) {
        QStringList rows;
        SQLite::Statement st(
            db, "SELECT hex(Firma) || ' ' || hex(Ulice) || ' ' || hex(Poznamka) FROM Firmy "
                "ORDER BY rowid");
        while (st.executeStep())
            rows.append(QString::fromStdString(st.getColumn(0).getString()));
        return rows;
    };
    QStringList backupFirms;
    {
        SQLite::Database raw(QFile::encodeName(backup).toStdString(), SQLite::OPEN_READONLY);
        backupFirms = rawFirms(raw);
    }
    startMainWindow();
    restore(backup);
    ASSERT_EQ(prompts().texts().back(), QStringLiteral("Obnova zálohy byla úspěšně dokončena"));
    // The bytes come over as they are: the restore judges no text.
    EXPECT_EQ(rawFirms(db().sql()), backupFirms);

    // What is shown is the stored text with each broken byte read as U+FFFD: whole characters
    // only, and the firm with a NUL in its name is found and shown like any other.
    mainWindow().selectTab(0);
    QListView* list = mainWindow().firmPanel().lstFirma();
    QStringList names;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        names.append(list->model()->index(i, 0).data().toString());
    EXPECT_EQ(names.size(), 3);
    for (const QString& name : names)
        EXPECT_TRUE(name.isValidUtf16());
    EXPECT_TRUE(names.contains(QStringLiteral("Beta\uFFFD\uFFFD")))
        << names.join(u'|').toStdString();
    const qsizetype gama = names.indexOf(QStringLiteral("Gama") + QChar(0) + QStringLiteral("x"));
    ASSERT_GE(gama, 0);
    mainWindow().firmPanel().selectIndex(static_cast<int>(gama));
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblUlice"))->text(),
              QStringLiteral("Krátká"));

    // Saving the firm with the broken name through its editor rewrites that row alone.
    const qsizetype beta = names.indexOf(QStringLiteral("Beta\uFFFD\uFFFD"));
    ASSERT_GE(beta, 0);
    mainWindow().firmPanel().selectIndex(static_cast<int>(beta));
    onNextModal([&](QWidget* editor) {
        auto* ulice = editor->findChild<QLineEdit*>(QStringLiteral("txtUlice"));
        ASSERT_NE(ulice, nullptr);
        ulice->setText(QStringLiteral("Nová"));
        editor->findChild<QPushButton*>(QStringLiteral("cmdUložitP"))->click();
    });
    UpraveniFirmy(mainWindow());
    const QStringList after = rawFirms(db().sql());
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], backupFirms[0]);
    EXPECT_EQ(after[2], backupFirms[2]);
    EXPECT_TRUE(after[1].contains(QStringLiteral(" 4E6F76C3A1 ")))
        << after[1].toStdString(); // "Nová"
}

} // namespace
