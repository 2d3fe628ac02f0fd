// Backup and restore of a database with 10,000 firms, 20,000 invoices and 200,000 items, against
// the floor of the same work done by the sqlite3 shell: VACUUM INTO for the backup; for the
// restore, INSERT INTO ... SELECT from an attached copy (with and without making that copy).

#include "backup/backup.h"
#include "core/paths.h"
#include "core/prompts.h"
#include "store/database.h"
#include "store/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace korvana;

// Chooses the one file it is given and answers every question with its default.
class FixedPrompts final : public Prompts {
public:
    QString file;
    Answer ask(const Message& message) override {
        return message.buttons == Buttons::YesNo ? message.defaultAnswer : Answer::Ok;
    }
    std::optional<QString> chooseFile(const FileRequest&) override { return file; }
    std::optional<PageRange> choosePrinter(QPrinter&, const PrintRequest&) override { return std::nullopt; }
    void setBusy(bool) override {}
};

struct Fixture {
    QTemporaryDir root;
    std::unique_ptr<Session> session;
    QString backupFile;

    Fixture() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path() + QStringLiteral("/settings"));
        session = std::make_unique<Session>(Paths(root.path()));
        Database& db = session->database();
        db.transaction([&db] {
            SQLite::Statement firm(db.sql(), "INSERT INTO Firmy (Firma, Ulice, PSC, Okres, Stat, ICO, DIC, Tel1, "
                                             "Tel2, Fax, Email, Web, Poznamka, Banka, KodBanky, CisloUctu, VarSymbol, "
                                             "KonstSymbol) VALUES (?1, 'Dlouhá 12', '110 00', 'Praha 1', 'Česká "
                                             "republika', ?2, ?3, '+420 222 333 444', '', '', 'info@firma.cz', "
                                             "'www.firma.cz', 'Poznámka k firmě', 'Komerční banka', '0100', "
                                             "'123456789', '', '0308')");
            for (int f = 0; f < 10000; ++f) {
                firm.bind(1, "Firma číslo " + std::to_string(f) + " s.r.o.");
                firm.bind(2, std::to_string(10000000 + f));
                firm.bind(3, "CZ" + std::to_string(10000000 + f));
                firm.exec();
                firm.reset();
            }
            SQLite::Statement invoice(db.sql(), "INSERT INTO Faktury (IDFaktury, FirmaD, UliceD, PSCD, OkresD, ICOD, "
                                                "DICD, Tel1D, FaxD, KodBankyD, CisloUctuD, BankaD, FirmaO, UliceO, "
                                                "PSCO, OkresO, ICOO, DICO, DatumVystaveni, DatumUZP, ZpusobPlatby, "
                                                "WebD) VALUES (?1, 'Dodavatel s.r.o.', 'Krátká 1', '602 00', 'Brno', "
                                                "'12345678', 'CZ12345678', '+420 541 000 000', '', '0300', "
                                                "'987654321', 'ČSOB', ?2, 'Dlouhá 12', '110 00', 'Praha 1', "
                                                "'87654321', 'CZ87654321', '5.3.2024', '5.3.2024', 'Hotově', "
                                                "'www.dodavatel.cz')");
            SQLite::Statement item(db.sql(), "INSERT INTO Polozky (IDFaktury, IDPolozky, NazevPolozky, PocetMJ, MJ, "
                                             "CenaZaMJ, DPH, CelkemBezDPH, CelkemSDPH) VALUES (?1, ?2, ?3, ?4, 'ks', "
                                             "?5, ?6, ?7, ?8)");
            for (int i = 1; i <= 20000; ++i) {
                invoice.bind(1, i);
                invoice.bind(2, "Firma číslo " + std::to_string(i % 10000) + " s.r.o.");
                invoice.exec();
                invoice.reset();
                for (int k = 0; k < 10; ++k) {
                    const double count = 1 + k, price = 99.9 + i % 100, rate = k % 2 ? 21 : 12;
                    item.bind(1, i);
                    item.bind(2, 1.7e9 + i * 10.0 + k);
                    item.bind(3, "Položka " + std::to_string(k) + " faktury " + std::to_string(i));
                    item.bind(4, count);
                    item.bind(5, price);
                    item.bind(6, rate);
                    item.bind(7, count * price);
                    item.bind(8, count * price * (1 + rate / 100));
                    item.exec();
                    item.reset();
                }
            }
        });
        backupFile = root.path() + QStringLiteral("/zaloha.adm");
        FixedPrompts prompts;
        prompts.file = backupFile;
        backup::VytvoreniZalohy(*session, prompts, QDate(2024, 3, 5));
    }

    std::string live() const { return session->paths().databaseFile().toStdString(); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void shell(const std::string& database, const std::string& sql) {
    const std::string command = "sqlite3 '" + database + "' \"" + sql + "\"";
    if (std::system(command.c_str()) != 0)
        std::abort();
}

void BM_Backup(benchmark::State& state) {
    Fixture& f = fixture();
    FixedPrompts prompts;
    prompts.file = f.root.path() + QStringLiteral("/kopie.adm");
    for (auto _ : state) {
        QFile::remove(prompts.file);
        backup::VytvoreniZalohy(*f.session, prompts, QDate(2024, 3, 5));
    }
}

void BM_BackupFloor_sqlite3(benchmark::State& state) {
    Fixture& f = fixture();
    const std::string copy = f.root.path().toStdString() + "/kopie.adm";
    for (auto _ : state) {
        std::remove(copy.c_str());
        shell(f.live(), "VACUUM INTO '" + copy + "'");
    }
}

void BM_Restore(benchmark::State& state) {
    Fixture& f = fixture();
    FixedPrompts prompts;
    prompts.file = f.backupFile;
    for (auto _ : state)
        backup::VlozeniZalohovanychDat(*f.session, prompts, {});
}

constexpr const char* kReplace =
    "BEGIN; DELETE FROM Faktury; INSERT INTO Faktury (IDFaktury, FirmaD, UliceD, PSCD, OkresD, ICOD, DICD, "
    "Tel1D, FaxD, KodBankyD, CisloUctuD, BankaD, FirmaO, UliceO, PSCO, OkresO, ICOO, DICO, DatumVystaveni, "
    "DatumUZP, ZpusobPlatby, WebD) SELECT IDFaktury, FirmaD, UliceD, PSCD, OkresD, ICOD, DICD, Tel1D, FaxD, "
    "KodBankyD, CisloUctuD, BankaD, FirmaO, UliceO, PSCO, OkresO, ICOO, DICO, DatumVystaveni, DatumUZP, "
    "ZpusobPlatby, WebD FROM z.Faktury; DELETE FROM Firmy; INSERT INTO Firmy (Firma, Ulice, PSC, Okres, Stat, "
    "ICO, DIC, Tel1, Tel2, Fax, Email, Web, Poznamka, Banka, KodBanky, CisloUctu, VarSymbol, KonstSymbol) "
    "SELECT Firma, Ulice, PSC, Okres, Stat, ICO, DIC, Tel1, Tel2, Fax, Email, Web, Poznamka, Banka, KodBanky, "
    "CisloUctu, VarSymbol, KonstSymbol FROM z.Firmy; DELETE FROM Polozky; INSERT INTO Polozky (IDFaktury, "
    "IDPolozky, NazevPolozky, PocetMJ, MJ, CenaZaMJ, DPH, CelkemBezDPH, CelkemSDPH) SELECT IDFaktury, "
    "IDPolozky, NazevPolozky, PocetMJ, MJ, CenaZaMJ, DPH, CelkemBezDPH, CelkemSDPH FROM z.Polozky; COMMIT;";

// The replacement alone, straight from the backup file.
void BM_RestoreFloor_sqlite3(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        shell(f.live(), "ATTACH '" + f.backupFile.toStdString() + "' AS z; " + kReplace);
}

// The replacement from a compacted temporary copy of the backup, as the restore makes one.
void BM_RestoreWithCopyFloor_sqlite3(benchmark::State& state) {
    Fixture& f = fixture();
    const std::string copy = f.session->paths().dataFolder().toStdString() + "/kopie.mdb";
    for (auto _ : state) {
        std::remove(copy.c_str());
        shell(f.backupFile.toStdString(), "VACUUM INTO '" + copy + "'");
        shell(f.live(), "ATTACH '" + copy + "' AS z; " + kReplace);
        std::remove(copy.c_str());
    }
}

BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_BackupFloor_sqlite3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_RestoreFloor_sqlite3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_RestoreWithCopyFloor_sqlite3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
