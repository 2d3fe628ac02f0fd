/*
 * Repeats one operation with a fault placed at its first write or sync, then its second, and so on
 * until a run finishes without the fault firing. A clean run comes first to count the calls and to
 * record the rows before and after. Every run starts from the same saved database bytes, so
 * prepare has to be called before loop. The caller's check then judges each run while the
 * application is still open and the fault is disarmed.
 */
#include "fault_loop.h"

#include "support/table_snapshot.h"

#include "store/database.h"
#include "store/firms.h"
#include "store/invoices.h"
#include "store/items.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

namespace korvana::test {

// Only the third pass is lasting: once it has fired, later writes fail too, like a disk that stays
// full.
const Pass kPasses[4] = {
    {Fault::Kind::Write, SQLITE_IOERR_WRITE},
    {Fault::Kind::Write, SQLITE_FULL},
    {Fault::Kind::Write, SQLITE_FULL, true},
    {Fault::Kind::Sync, SQLITE_IOERR_FSYNC},
};

// GoogleTest finds this overload by its name and uses it to describe the parameter in failure
// messages.
void PrintTo(const Pass& pass, std::ostream* os) {
    *os << (pass.kind == Fault::Kind::Write ? "write" : "sync") << " fails with "
        << sqlite3_errstr(pass.code) << (pass.lasting ? ", and every later one" : "");
}

// GoogleTest accepts only letters, digits and underscores here and needs a different name for each
// pass, so the two full-disk passes are told apart by lasting.
std::string passName(const ::testing::TestParamInfo<Pass>& info) {
    if (info.param.kind == Fault::Kind::Sync)
        return "SyncFails";
    if (info.param.code == SQLITE_FULL)
        return info.param.lasting ? "DiskStaysFull" : "DiskFull";
    return "WriteFails";
}

FileState readBack(const QString& path, bool maskCreationMoments) {
    FileState state;
    {
        // Names the plain "unix" file system, so reading back does not go through the shim that
        // injects faults. Write access lets SQLite roll back a journal left by a failed run. The
        // inner block closes this connection before snapshot reads the file.
        SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE, 0,
                            "unix");
        state.integrity = db.execAndGet("PRAGMA integrity_check").getString();
    }
    state.rows = snapshot(path);
    if (maskCreationMoments) {
        // The second column of an item row: "Polozky|<IDFaktury>|<IDPolozky>|...".
        for (QString& row : state.rows) {
            if (!row.startsWith(QLatin1String("Polozky|")))
                continue;
            // "Polozky|" is 8 characters long, so the search starts at IDFaktury and ends up on
            // the field after it: "Polozky|1|1000|..." becomes "Polozky|1|*|...".
            const qsizetype from = row.indexOf(QLatin1Char('|'), 8) + 1;
            row.replace(from, row.indexOf(QLatin1Char('|'), from) - from, QStringLiteral("*"));
        }
    }
    return state;
}

// Two firms, two invoices, and three items on the first invoice and one on the second.
void fillSmallBooks(Database& db) {
    for (const char* name : {"Alfa", "Beta"}) {
        FirmRow firm;
        firm.Firma = QString::fromUtf8(name);
        firm.Ulice = firm.Firma + QStringLiteral(" ulice");
        firm.ICO = QStringLiteral("12345678");
        FirmStore(db).insert(firm);
    }
    for (std::int32_t number : {1, 2}) {
        InvoiceRow invoice;
        invoice.IDFaktury = number;
        invoice.FirmaO = QStringLiteral("Alfa");
        invoice.FirmaD = QStringLiteral("Beta");
        invoice.DatumVystaveni = QStringLiteral("05.03.2024");
        invoice.DatumUZP = QStringLiteral("06.03.2024");
        invoice.ZpusobPlatby = QStringLiteral("Hotově");
        InvoiceStore(db).insert(invoice);
    }
    for (int i = 0; i < 4; ++i) {
        ItemRow item;
        item.IDFaktury = i < 3 ? 1 : 2;
        item.IDPolozky = 1000 + i;
        item.NazevPolozky = QStringLiteral("Položka %1").arg(i);
        item.PocetMJ = 2;
        item.MJ = QStringLiteral("ks");
        item.CenaZaMJ = 50;
        item.DPH = 21;
        item.CelkemBezDPH = 100;
        item.CelkemSDPH = 121;
        ItemStore(db).insert(item);
    }
}

FatalRecorder::FatalRecorder(QString databaseFile, QString copyFolder)
    : databaseFile_(std::move(databaseFile)), copyFolder_(std::move(copyFolder)) {
    // The handler captures this object, so it must be removed before the object goes; the
    // destructor puts the previous one back.
    previous_ = Application::setFatalHandler([this](const QString& text) {
        texts.push_back(text);
        // Only the first message takes a copy, which keeps the files as they were at that moment.
        if (texts.size() > 1)
            return;
        QDir().mkpath(copyFolder_);
        // The journal is copied beside the database under the matching name, since SQLite looks
        // for it there. Old copies go first because QFile::copy does not overwrite.
        for (const QString& suffix : {QString(), QStringLiteral("-journal")}) {
            QFile::remove(copy() + suffix);
            if (QFile::exists(databaseFile_ + suffix)) {
                EXPECT_TRUE(QFile::copy(databaseFile_ + suffix, copy() + suffix));
            }
        }
    });
}

FatalRecorder::~FatalRecorder() {
    Application::setFatalHandler(std::move(previous_));
}

QString FatalRecorder::copy() const {
    return copyFolder_ + QStringLiteral("/Firmy.mdb");
}

void FaultLoopTest::prepare(const std::function<void(Database&)>& fill) {
    openSession();
    fill(db());
    // The file is read only after closing, so the saved bytes hold the finished fill.
    closeApp();
    start_ = [this] {
        QFile file(paths().databaseFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }();
}

void FaultLoopTest::restart(bool window) {
    closeApp();
    const QString path = paths().databaseFile();
    // A journal left by the last run could otherwise be rolled back into the freshly written file.
    QFile::remove(path + QStringLiteral("-journal"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(start_), start_.size());
    file.close();
    if (window)
        startMainWindow();
    else
        openSession();
}

void FaultLoopTest::loop(bool window, const std::function<void()>& run,
                         const std::function<void(bool fired)>& check) {
    const Pass pass = GetParam();
    restart(window);
    oldRows_ = liveFile().rows;
    // Call number 0 matches no write or sync, so nothing fails and the run only counts.
    vfs_.arm({pass.kind, 0, pass.code, false});
    run();
    vfs_.disarm();
    const int writes = vfs_.writes();
    const int clean = pass.kind == Fault::Kind::Write ? writes : vfs_.syncs();
    closeApp();
    const FileState result = liveFile();
    ASSERT_EQ(result.integrity, "ok");
    newRows_ = result.rows;
    // Every operation here writes through the shim, or the loop would prove nothing.
    ASSERT_GT(writes, 0);

    int n = 1;
    for (;; ++n) {
        // With 5 writes in the clean run, runs 1 to 5 fire and run 6 must not.
        ASSERT_LE(n, clean + 1) << "the fault keeps firing past the clean run's count";
        restart(window);
        current_ = {pass.kind, n, pass.code, pass.lasting};
        SCOPED_TRACE(::testing::PrintToString(current_));
        vfs_.arm(current_);
        run();
        vfs_.disarm();
        const bool fired = vfs_.fired();
        check(fired);
        // A fatal assertion inside run or check leaves only that function, so the loop has to stop
        // itself.
        if (HasFatalFailure())
            return;
        if (!fired)
            break;
    }
    EXPECT_EQ(n, clean + 1) << "the loop ended before every write or sync had failed once";
}

} // namespace korvana::test
