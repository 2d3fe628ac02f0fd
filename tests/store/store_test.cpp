/*
 * Exercises the store layer on real files in a temporary data root: creating and opening the
 * database, locking, sorting and matching, refused writes, and the settings with their fallbacks.
 * Most tests open a session from the fixture and work through the stores on its database. Where
 * another program matters, a second SQLite connection to the same file plays its part. Tests that
 * need a prepared file or folder set it up before they open the session, because opening is what
 * they check.
 */
#include "support/app_fixture.h"
#include "support/table_snapshot.h"

#include "store/data_lock.h"
#include "store/error.h"
#include "store/firms.h"
#include "store/invoices.h"
#include "store/items.h"
#include "store/schema.h"
#include "store/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <SQLiteCpp/Database.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

using namespace korvana;
using korvana::test::DataRootTest;
using korvana::test::snapshot;

namespace {

// Column names of the three tables in creation order, spare columns included, as files in
// use hold them: the first layout's, then the columns the upgrades add.
constexpr std::array<const char*, 30> kFakturyColumns = {
    "IDFaktury",    "FirmaD",     "UliceD",         "PSCD",
    "OkresD",       "ICOD",       "DICD",           "Tel1D",
    "FaxD",         "KodBankyD",  "CisloUctuD",     "BankaD",
    "FirmaO",       "UliceO",     "PSCO",           "OkresO",
    "ICOO",         "DICO",       "DatumVystaveni", "DatumUZP",
    "ZpusobPlatby", "WebD",       "Text1",          "Text2",
    "Text3",        "Text4",      "Text5",          "DatumSplatnosti",
    "IsdocUUID",    "DatumUhrady"};

// All of these are TEXT, so the test needs no list of types for this table.
constexpr std::array<const char*, 23> kFirmyColumns = {
    "Firma",     "Ulice",       "PSC",   "Okres", "Stat",     "ICO",   "DIC",      "Tel1",
    "Tel2",      "Fax",         "Email", "Web",   "Poznamka", "Banka", "KodBanky", "CisloUctu",
    "VarSymbol", "KonstSymbol", "Text1", "Text2", "Text3",    "Text4", "Text5"};

// The types differ from column to column here; the first-start test lists them beside its check,
// in the same order.
constexpr std::array<const char*, 14> kPolozkyColumns = {
    "IDFaktury",    "IDPolozky",  "NazevPolozky", "PocetMJ", "MJ",    "CenaZaMJ", "DPH",
    "CelkemBezDPH", "CelkemSDPH", "Text1",        "Text2",   "Text3", "Text4",    "Text5"};

// Gives one "name TYPE" string for each column, such as "IDFaktury INTEGER", in table order. An
// unknown table gives an empty list and no error, so callers check the size first. The table name
// is pasted into the SQL, so pass only literals.
std::vector<std::string> columnsOf(SQLite::Database& db, const std::string& table) {
    std::vector<std::string> names;
    SQLite::Statement q(db,
                        "SELECT name, type FROM pragma_table_info('" + table + "') ORDER BY cid");
    while (q.executeStep())
        names.push_back(q.getColumn(0).getString() + " " + q.getColumn(1).getString());
    return names;
}

} // namespace

class Store : public DataRootTest {};

TEST_F(Store, FirstStartCreatesTheFolderTheSettingsAndTheThreeTables) {
    // Without this precondition the test could pass on a folder that was there before.
    ASSERT_FALSE(QDir(paths().dataFolder()).exists());
    Session& s = openSession();
    EXPECT_TRUE(QFile::exists(paths().databaseFile()));
    // The marker shows that the default settings have been seeded; a later start that finds it
    // leaves the settings alone.
    EXPECT_EQ(s.settings().read(keys::kFirstRun), QStringLiteral("1"));
    // The rates in force since 2024, and a fortnight to pay.
    EXPECT_EQ(s.settings().read(keys::kReducedRate), QStringLiteral("12"));
    EXPECT_EQ(s.settings().read(keys::kBasicRate), QStringLiteral("21"));
    EXPECT_EQ(s.settings().read(keys::kDuePeriod), QStringLiteral("14"));
    EXPECT_EQ(s.rates().reduced, 12);
    EXPECT_EQ(s.rates().basic, 21);
    EXPECT_EQ(readDuePeriod(s.settings()), 14);

    // A separate connection, read-only by default, sees what is in the file and not what the
    // session believes.
    SQLite::Database raw(paths().databaseFile().toStdString());
    const std::vector<std::string> faktury = columnsOf(raw, "Faktury");
    const std::vector<std::string> firmy = columnsOf(raw, "Firmy");
    const std::vector<std::string> polozky = columnsOf(raw, "Polozky");
    // The sizes are asserted first because the loops below index the fixed arrays by the position
    // in these lists; an extra column would read past their end.
    ASSERT_EQ(faktury.size(), 30u);
    ASSERT_EQ(firmy.size(), 23u);
    ASSERT_EQ(polozky.size(), 14u);
    // Only the first column, the invoice number, is an INTEGER.
    for (size_t i = 0; i < faktury.size(); ++i)
        EXPECT_EQ(faktury[i], std::string(kFakturyColumns[i]) + (i == 0 ? " INTEGER" : " TEXT"));
    for (size_t i = 0; i < firmy.size(); ++i)
        EXPECT_EQ(firmy[i], std::string(kFirmyColumns[i]) + " TEXT");
    const char* polozkyTypes[] = {"INTEGER", "REAL", "TEXT", "REAL", "TEXT", "REAL", "REAL",
                                  "REAL",    "REAL", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT"};
    for (size_t i = 0; i < polozky.size(); ++i)
        EXPECT_EQ(polozky[i], std::string(kPolozkyColumns[i]) + " " + polozkyTypes[i]);
    // Creation order of the tables.
    SQLite::Statement tables(raw,
                             "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    std::vector<std::string> order;
    while (tables.executeStep())
        order.push_back(tables.getColumn(0).getString());
    // The comparison is with the full list, so a fourth table would fail it too. Indexes are left
    // out by the type filter.
    EXPECT_EQ(order, (std::vector<std::string>{"Faktury", "Firmy", "Polozky"}));
}

TEST_F(Store, AnExistingFileIsOpenedUnchangedEvenWithOtherTables) {
    // The file has to exist before the session opens, so folder and tables are made by hand here.
    QDir().mkpath(paths().dataFolder());
    schema::VytvoreniDatabaze(paths().databaseFile());
    {
        // The block closes this connection before the digest is taken, so the file is complete on
        // disk by then.
        SQLite::Database raw(paths().databaseFile().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("CREATE TABLE Jine (x INTEGER); INSERT INTO Jine VALUES (1);"
                 "INSERT INTO Firmy (Firma) VALUES ('Alfa')");
    }
    const QByteArray before = korvana::test::fileDigest(paths().databaseFile());
    openSession();
    EXPECT_EQ(FirmStore(db()).names(), QStringList{QStringLiteral("Alfa")});
    // The session is closed before the second digest, so anything it wrote, even while closing,
    // would show.
    closeApp();
    EXPECT_EQ(korvana::test::fileDigest(paths().databaseFile()), before);
}

TEST_F(Store, ASaveWaitsForAnotherProgramThatIsWritingTheFile) {
    openSession();
    SQLite::Database other(paths().databaseFile().toStdString(), SQLite::OPEN_READWRITE);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take it only at the first write.
    other.exec("BEGIN IMMEDIATE");
    other.exec("INSERT INTO Firmy (Firma) VALUES ('Beta')");
    // The commit comes 200 ms later from a second thread, while this one is inside insert. From
    // here until the join only that thread uses the other connection, which it holds by reference.
    std::thread finish([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.exec("COMMIT");
    });
    FirmRow alfa;
    alfa.Firma = QStringLiteral("Alfa");
    // An engine that did not wait would report a busy database within those 200 ms. The macro also
    // catches an exception, so the join below is reached; destroying a thread that was not joined
    // ends the program.
    EXPECT_NO_THROW(FirmStore(db()).insert(alfa));
    finish.join();
    EXPECT_EQ(FirmStore(db()).names(),
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
}

TEST_F(Store, ADamagedFileGivesTheEngineErrorAndStaysByteIdentical) {
    QDir().mkpath(paths().dataFolder());
    {
        QFile file(paths().databaseFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 4096 bytes of x lack the header every SQLite file starts with, so the engine rejects the
        // file when it first reads it.
        file.write(QByteArray(4096, 'x'));
    }
    const QByteArray before = korvana::test::fileDigest(paths().databaseFile());
    try {
        openSession();
        FAIL() << "a damaged file opened";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("not a database"))) << e.text().toStdString();
    }
    // The failed start must neither repair nor replace the file, so that the user's data can still
    // be rescued from it.
    EXPECT_EQ(korvana::test::fileDigest(paths().databaseFile()), before);
}

TEST_F(Store, AFolderThatCannotBeMadeReportsTheFailureAndCreatesNothing) {
    // A file named Data stands where the folder should be.
    QFile blocker(paths().dataFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        openSession();
        FAIL() << "start-up went on without its folder";
    } catch (const StoreError& e) {
        // The message has to name the folder, so the user can tell what stands in the way.
        EXPECT_TRUE(e.text().contains(QStringLiteral("Data"))) << e.text().toStdString();
    }
    // The blocking file is still the only entry, so the failed start left no database, lock or
    // folder elsewhere in the root.
    EXPECT_EQ(QDir(root_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("Data")});
}

TEST_F(Store, ALockLeftByADeadProgramQtCannotJudgeIsTakenOverButALiveOneIsNot) {
    // Qt judges only a holder on this machine name with another process number. A container
    // starts its program under the same number every time, so a killed one's lock names this very
    // process; a data root on a USB disk, or a renamed host, brings a lock of another machine name.
    const struct {
        const char* what;
        QByteArray pid, host;
    } cases[] = {
        {"this process's number", QByteArray::number(QCoreApplication::applicationPid()),
         QSysInfo::machineHostName().toUtf8()},
        {"another machine name", QByteArrayLiteral("999999"), QByteArrayLiteral("jinypocitac")},
    };
    ASSERT_TRUE(QDir().mkpath(paths().dataFolder()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile left(paths().lockFile());
            // Truncate drops whatever the case before left in the file, so that it holds just
            // these three lines: process number, program name and host name.
            ASSERT_TRUE(left.open(QIODevice::WriteOnly | QIODevice::Truncate));
            left.write(c.pid + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' + c.host +
                       '\n');
        }
        // The optional lets the lock be built inside the macro and live on after it. It is still
        // held when the second lock is tried, and is released at the end of each round.
        std::optional<DataLock> taken;
        EXPECT_NO_THROW(taken.emplace(paths()));
        // A living holder keeps the system lock on the file, so a second start is refused.
        EXPECT_THROW(DataLock{paths()}, StoreError);
    }
}

TEST_F(Store, EmptyTextsStayDistinctFromNullAndSpareColumnsStayNull) {
    openSession();
    FirmRow firm;
    firm.Firma = QStringLiteral("Alfa");
    FirmStore(db()).insert(firm);
    // Ulice was never set, yet it is stored as an empty text; Text1 is a spare column that insert
    // leaves NULL. If Ulice were NULL, the second expression would be NULL too and read as 0.
    SQLite::Statement q(db().sql(), "SELECT Ulice IS NULL, Ulice = '', Text1 IS NULL FROM Firmy");
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getInt(), 0);
    EXPECT_EQ(q.getColumn(1).getInt(), 1);
    EXPECT_EQ(q.getColumn(2).getInt(), 1);
}

TEST_F(Store, FirmsSortInCzechOrderAndMatchWithoutRegardToCase) {
    openSession();
    FirmStore firms(db());
    // Inserted out of order, so the sorting has to come from the store. The name with apostrophes
    // also shows that quotes pass through inserting and matching unharmed.
    for (const char* name :
         {"Sova", "Hrad", "Chata", "Cena", "Čáp", "Šiška", "abc", "Dům 'U Nováků'"}) {
        FirmRow f;
        f.Firma = QString::fromUtf8(name);
        firms.insert(f);
    }
    // In Czech, Č is a letter of its own after C, so Cena precedes Čáp although a comes before e.
    // Ch is one letter after H, so Chata follows Hrad. Sorting by bytes would put Chata before Dům
    // and abc after the capitals.
    EXPECT_EQ(firms.names(), (QStringList{QStringLiteral("abc"), QStringLiteral("Cena"),
                                          QStringLiteral("Čáp"), QStringLiteral("Dům 'U Nováků'"),
                                          QStringLiteral("Hrad"), QStringLiteral("Chata"),
                                          QStringLiteral("Sova"), QStringLiteral("Šiška")}));
    EXPECT_TRUE(firms.exists(QStringLiteral("ABC")));
    EXPECT_TRUE(firms.exists(QStringLiteral("dům 'u nováků'")));
    // Accents count: "Cap" differs from "Čáp" in its Č at any strength, "Čap" by the accent alone.
    EXPECT_FALSE(firms.exists(QStringLiteral("Cap")));
    EXPECT_FALSE(firms.exists(QStringLiteral("Čap")));
    EXPECT_TRUE(firms.exists(QStringLiteral("ČÁP")));
    ASSERT_TRUE(firms.find(QStringLiteral("CHATA")).has_value());
    // The search ignores case, but the row comes back in its stored spelling.
    EXPECT_EQ(firms.find(QStringLiteral("CHATA"))->Firma, QStringLiteral("Chata"));
}

TEST_F(Store, TheLastPaymentMethodIsThatOfTheHighestNumber) {
    openSession();
    InvoiceStore invoices(db());
    // With no invoices there is no method at all, which is not the same as an empty one.
    EXPECT_FALSE(invoices.lastPaymentMethod().has_value());
    // The highest number, 12, is inserted neither first nor last, so insertion order cannot give
    // the right answer. Compared as text, "5" would beat "12".
    for (const auto& [number, method] :
         {std::pair{5, "Převodem"}, {12, "Dobírkou"}, {3, "Hotově"}}) {
        InvoiceRow row;
        row.IDFaktury = number;
        row.ZpusobPlatby = QString::fromUtf8(method);
        invoices.insert(row);
    }
    EXPECT_EQ(invoices.lastPaymentMethod(), QStringLiteral("Dobírkou"));
}

TEST_F(Store, ItemsListInCreationOrderWithTiesInInsertionOrder) {
    openSession();
    InvoiceRow invoice;
    invoice.IDFaktury = 1;
    // The invoice goes in first, because an item whose invoice does not exist is refused.
    InvoiceStore(db()).insert(invoice);
    ItemStore items(db());
    // Three items share the number 100, and their names are not in alphabetical order, so only
    // insertion order gives b, a, c.
    for (const char* name : {"b", "a", "c"}) {
        ItemRow row;
        row.IDFaktury = 1;
        row.IDPolozky = 100;
        row.NazevPolozky = QString::fromUtf8(name);
        items.insert(row);
    }
    ItemRow earlier;
    earlier.IDFaktury = 1;
    // Inserted last but with the lower number 50, so it has to be listed first.
    earlier.IDPolozky = 50;
    earlier.NazevPolozky = QStringLiteral("first");
    items.insert(earlier);
    QStringList names;
    for (const ItemRow& row : items.ofInvoice(1))
        names.append(row.NazevPolozky);
    EXPECT_EQ(names, (QStringList{QStringLiteral("first"), QStringLiteral("b"), QStringLiteral("a"),
                                  QStringLiteral("c")}));
    // An invoice without items has no sums, as opposed to sums of zero.
    EXPECT_FALSE(items.sums(2).has_value());
}

TEST_F(Store, AWriteOntoARowGoneElsewhereIsRefusedAndWritesNothing) {
    openSession();
    FirmRow firm;
    firm.Firma = QStringLiteral("Alfa");
    FirmStore(db()).insert(firm);
    InvoiceRow invoice;
    invoice.IDFaktury = 1;
    invoice.FirmaO = QStringLiteral("Alfa");
    InvoiceStore(db()).insert(invoice);
    ItemRow item;
    item.IDFaktury = 1;
    item.NazevPolozky = QStringLiteral("Matice");
    // The row id returned by insert is what later identifies the item when it is removed.
    item.rowId = ItemStore(db()).insert(item);
    // Another program (or a database tool) on the same file, between reading and saving.
    SQLite::Database other(paths().databaseFile().toStdString(), SQLite::OPEN_READWRITE);

    FirmRow renamed = firm;
    renamed.Firma = QStringLiteral("Beta");
    InvoiceRow renumbered = invoice;
    renumbered.IDFaktury = 2;
    // Copies the item when called, not when the cases are set up. The item gets a new row id after
    // each case, and a copy made early would carry an old one.
    const auto edited = [&item] {
        ItemRow row = item;
        row.NazevPolozky = QStringLiteral("Šroub");
        return row;
    };
    // Each case pairs a change made by the other program with the write then tried here. Some
    // leave the item's own row in place and take away or renumber only its invoice; saving the
    // item must fail then too.
    const struct {
        const char* what;
        const char* elsewhere;
        std::function<void()> write;
    } cases[] = {
        {"firm saved", "DELETE FROM Firmy",
         [&] { FirmStore(db()).update(QStringLiteral("Alfa"), renamed); }},
        {"firm deleted", "DELETE FROM Firmy",
         [&] { FirmStore(db()).remove(QStringLiteral("Alfa")); }},
        {"invoice saved", "DELETE FROM Faktury", [&] { InvoiceStore(db()).update(1, invoice); }},
        {"invoice renumbered", "DELETE FROM Faktury",
         [&] { InvoiceStore(db()).update(1, renumbered); }},
        // The tool took the header alone: the items deleted with it come back.
        {"invoice deleted", "DELETE FROM Faktury", [&] { InvoiceStore(db()).remove(1); }},
        {"item added to a deleted invoice", "DELETE FROM Faktury",
         [&] { ItemStore(db()).insert(item); }},
        {"item added to a renumbered invoice",
         "UPDATE Faktury SET IDFaktury = 2; UPDATE Polozky SET IDFaktury = 2",
         [&] { ItemStore(db()).insert(item); }},
        {"item saved", "DELETE FROM Polozky", [&] { ItemStore(db()).update(edited()); }},
        {"item of a deleted invoice saved", "DELETE FROM Faktury",
         [&] { ItemStore(db()).update(edited()); }},
        {"item of a renumbered invoice saved",
         "UPDATE Faktury SET IDFaktury = 2; UPDATE Polozky SET IDFaktury = 2",
         [&] { ItemStore(db()).update(edited()); }},
        {"item deleted", "DELETE FROM Polozky", [&] { ItemStore(db()).remove(item.rowId); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One transaction, so a case with two statements, such as renumbering an invoice and its
        // items, reaches the file as one change.
        other.exec("BEGIN");
        other.exec(c.elsewhere);
        other.exec("COMMIT");
        // Taken after the outside change and before the refused write, so the comparison below
        // covers the write alone. For the deleted invoice it shows that items removed before the
        // refusal are back.
        const QStringList before = snapshot(db());
        try {
            c.write();
            // Not FAIL, which would leave the test at once; the remaining cases still run after
            // one has failed.
            ADD_FAILURE() << "passed off as written";
        } catch (const RecordChangedElsewhere& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("mezitím jinde")))
                << e.text().toStdString();
        }
        EXPECT_EQ(snapshot(db()), before);
        // The rows as they were, for the next case.
        other.exec("DELETE FROM Firmy; DELETE FROM Faktury; DELETE FROM Polozky");
        // The invoice is restored before its item, since an item cannot be inserted without it.
        FirmStore(db()).insert(firm);
        InvoiceStore(db()).insert(invoice);
        // The writes above hold the item by reference, so the new row id reaches them in the next
        // round.
        item.rowId = ItemStore(db()).insert(item);
    }
}

TEST_F(Store, SettingsRoundTripAndMissingValuesReadEmpty) {
    {
        // The block ends the first object, so the values below are read through a second one.
        Settings settings;
        EXPECT_EQ(settings.read(keys::kSupplier), QString());
        settings.write(keys::kSupplier, QStringLiteral("Dodavatel s.r.o."));
        // A line break must survive being stored, since an ini file keeps one value to a line.
        settings.write(keys::kEditedItem, QStringLiteral("řádek 1\nřádek 2"));
    }
    Settings again;
    EXPECT_EQ(again.read(keys::kSupplier), QStringLiteral("Dodavatel s.r.o."));
    EXPECT_EQ(again.read(keys::kEditedItem), QStringLiteral("řádek 1\nřádek 2"));
}

TEST_F(Store, RatesAreReadInTheLocaleAndFallBackWhenUnusable) {
    // The decimal sign is a comma, and halves go to the even number: 12,5 gives 12 and 13,5 gives
    // 14. Each rate falls back on its own, to 12 or 21, when it is empty, no number or too large.
    // -32768, the lowest 16-bit value, is still accepted, while 40000 is beyond that range.
    const struct {
        const char* reduced;
        const char* basic;
        int expectedReduced, expectedBasic;
    } cases[] = {
        {"12", "21", 12, 21},
        {"12,5", "13,5", 12, 14},
        {"", "abc", 12, 21},
        {"40000", "-32768", 12, -32768},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.write(keys::kFirstRun, QStringLiteral("1"));
        settings.write(keys::kReducedRate, QString::fromUtf8(c.reduced));
        settings.write(keys::kBasicRate, QString::fromUtf8(c.basic));
        const VatRates rates = readVatRates(settings);
        EXPECT_EQ(rates.reduced, c.expectedReduced) << c.reduced;
        EXPECT_EQ(rates.basic, c.expectedBasic) << c.basic;
        // Reading never writes.
        EXPECT_EQ(settings.read(keys::kReducedRate), QString::fromUtf8(c.reduced));
    }
}

TEST_F(Store, ASetFirstRunMarkerSkipsTheSeeding) {
    {
        Settings settings;
        // A marker other than the "1" the program writes counts as well.
        settings.write(keys::kFirstRun, QStringLiteral("x"));
        settings.write(keys::kBasicRate, QStringLiteral("21"));
    }
    Session& s = openSession();
    // The missing settings stay empty in the store; the defaults checked below come from the
    // reading functions.
    EXPECT_EQ(s.settings().read(keys::kReducedRate), QString());
    EXPECT_EQ(s.settings().read(keys::kDuePeriod), QString());
    EXPECT_EQ(s.rates().reduced, 12);
    EXPECT_EQ(s.rates().basic, 21);
    EXPECT_EQ(readDuePeriod(s.settings()), 14);
}

TEST_F(Store, TheDuePeriodIsWholeDaysAndFallsBackWhenUnusable) {
    // Blanks around the number are ignored, and 0 to 3650 are accepted. 3651, a negative number or
    // a fraction gives 14. Unlike a VAT rate, 7,5 is not rounded here.
    const struct {
        const char* stored;
        int days;
    } cases[] = {
        {"30", 30}, {"0", 0},    {" 7 ", 7},  {"3650", 3650}, {"3651", 14},
        {"-1", 14}, {"7,5", 14}, {"abc", 14}, {"", 14},
    };
    Settings settings;
    for (const auto& c : cases) {
        settings.write(keys::kDuePeriod, QString::fromUtf8(c.stored));
        EXPECT_EQ(readDuePeriod(settings), c.days) << c.stored;
    }
}
