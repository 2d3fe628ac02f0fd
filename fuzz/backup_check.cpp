// The check a chosen backup file passes before a restore touches anything: any bytes either give
// UnusableBackup or a database whose three tables read in full, never a crash, hang or leak.
// Raw bytes rarely get past the file header, so most inputs instead patch a small valid backup
// made at start-up with the program's own schema.
#include "backup/backup.h"
#include "fuzz/support/harness.h"
#include "store/columns.h"
#include "store/schema.h"
#include "store/upgrade.h"

#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdlib>
#include <string>

using namespace korvana;
using namespace korvana::fuzz;

namespace {

// Reads every cell of the three tables the way a restore copies them; the number of rows read.
int readAllRows(SQLite::Database& db) {
    int rows = 0;
    for (const OwnedTable& table : kOwnedTables) {
        const std::string columns =
            upgrade::carriedColumns(db, "main", table).join(QStringLiteral(", ")).toStdString();
        SQLite::Statement read(db, "SELECT " + columns + " FROM " + table.name + " ORDER BY rowid");
        while (read.executeStep()) {
            for (int i = 0; i < read.getColumnCount(); ++i)
                (void)read.getColumn(i).getString();
            ++rows;
        }
    }
    return rows;
}

struct Scratch {
    QTemporaryDir dir;
    QString seedPath = dir.filePath(QStringLiteral("seed.adm"));
    QString path = dir.filePath(QStringLiteral("chosen.adm"));
    QByteArray seed;
};

// A backup as the program writes one: its schema, a firm, an invoice and two items.
Scratch& scratch() {
    static Scratch s = [] {
        Scratch made;
        schema::VytvoreniDatabaze(made.seedPath);
        {
            SQLite::Database db(made.seedPath.toStdString(), SQLite::OPEN_READWRITE);
            db.exec("INSERT INTO Firmy (Firma, Ulice, PSC, ICO) VALUES ('Žluťoučký kůň s.r.o.', "
                    "'Dlouhá 1', "
                    "'110 00', '12345678')");
            db.exec(
                "INSERT INTO Faktury (IDFaktury, FirmaD, FirmaO, DatumVystaveni, DatumUZP) VALUES "
                "(1, 'Žluťoučký kůň s.r.o.', 'Odběratel a.s.', '05.03.2024', '05.03.2024')");
            db.exec("INSERT INTO Polozky (IDFaktury, IDPolozky, NazevPolozky, PocetMJ, MJ, "
                    "CenaZaMJ, DPH, "
                    "CelkemBezDPH, CelkemSDPH) VALUES (1, 3918810600.5, 'Práce', 1.5, 'hod', 1.65, "
                    "21, 2.48, 3.0), "
                    "(1, 3918810601.25, 'Materiál', 2, 'ks', 100, 12, 200, 224)");
        }
        QFile file(made.seedPath);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        made.seed = file.readAll();
        return made;
    }();
    return s;
}

// Input: a mode byte, then either the file's bytes (mode % 4 == 0) or patches of the seed, each an
// offset (2 bytes), a length (1 byte) and that many bytes; mode % 4 == 3 first cuts the seed short.
QByteArray fileOf(const std::uint8_t* data, std::size_t size, const QByteArray& seed) {
    Bytes bytes(data, size);
    const auto mode = bytes.take<std::uint8_t>();
    if (mode % 4 == 0)
        return QByteArray(reinterpret_cast<const char*>(bytes.rest()),
                          static_cast<qsizetype>(bytes.left()));
    QByteArray image = seed;
    if (mode % 4 == 3)
        image.truncate(bytes.take<std::uint16_t>() % (image.size() + 1));
    while (!bytes.empty() && !image.isEmpty()) {
        const qsizetype offset = bytes.take<std::uint16_t>() % image.size();
        const auto length = bytes.take<std::uint8_t>();
        for (int i = 0; i < length && !bytes.empty() && offset + i < image.size(); ++i)
            image[offset + i] = static_cast<char>(bytes.take<std::uint8_t>());
    }
    return image;
}

void removeEngineFiles(const QString& path) {
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

KORVANA_FUZZ_HARNESS(backup_check) {
    Scratch& s = scratch();
    {
        // The unpatched seed must pass, or every patched input would prove nothing.
        static const bool seedPasses = [&] {
            SQLite::Database db = backup::openCheckedBackup(s.seedPath);
            return readAllRows(db) == 4;
        }();
        KORVANA_FUZZ_CHECK(seedPasses);
    }

    const QByteArray bytes = fileOf(data, size, s.seed);
    {
        QFile file(s.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            std::abort();
    }
    removeEngineFiles(s.path);
    try {
        SQLite::Database db = backup::openCheckedBackup(s.path);
        try {
            readAllRows(db);
        } catch (const std::exception& e) {
            KORVANA_FUZZ_CHECK(false)
                << "the check passed a file whose rows do not read: " << e.what();
        }
    } catch (const backup::UnusableBackup&) {
    }
    removeEngineFiles(s.path);
}
