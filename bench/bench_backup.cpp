// Backup and restore of ten years of data (10,000 firms, 20,000 invoices, 200,000 items) or ten
// times that, against the floor of the same work done by the sqlite3 shell: VACUUM INTO for the
// backup; for the restore, a page copy of the backup (.backup) and INSERT INTO ... SELECT from
// it attached.

#include "decade.h"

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

struct Fixture : korvana::bench::DecadeRoot {
    QString backupFile;

    Fixture() : DecadeRoot(korvana::bench::scaledSize()) {
        backupFile = root.path() + QStringLiteral("/zaloha.adm");
        korvana::bench::FixedPrompts prompts;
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
    korvana::bench::FixedPrompts prompts;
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
    korvana::bench::FixedPrompts prompts;
    prompts.file = f.backupFile;
    for (auto _ : state)
        backup::VlozeniZalohovanychDat(*f.session, prompts, {});
}

constexpr const char* kReplace = "BEGIN; DELETE FROM Faktury; INSERT INTO Faktury (IDFaktury, "
                                 "FirmaD, UliceD, PSCD, OkresD, ICOD, DICD, "
                                 "Tel1D, FaxD, KodBankyD, CisloUctuD, BankaD, FirmaO, UliceO, "
                                 "PSCO, OkresO, ICOO, DICO, DatumVystaveni, "
                                 "DatumUZP, ZpusobPlatby, WebD) SELECT IDFaktury, FirmaD, UliceD, "
                                 "PSCD, OkresD, ICOD, DICD, Tel1D, FaxD, "
                                 "KodBankyD, CisloUctuD, BankaD, FirmaO, UliceO, PSCO, OkresO, "
                                 "ICOO, DICO, DatumVystaveni, DatumUZP, "
                                 "ZpusobPlatby, WebD FROM z.Faktury; DELETE FROM Firmy; INSERT "
                                 "INTO Firmy (Firma, Ulice, PSC, Okres, Stat, "
                                 "ICO, DIC, Tel1, Tel2, Fax, Email, Web, Poznamka, Banka, "
                                 "KodBanky, CisloUctu, VarSymbol, KonstSymbol) "
                                 "SELECT Firma, Ulice, PSC, Okres, Stat, ICO, DIC, Tel1, Tel2, "
                                 "Fax, Email, Web, Poznamka, Banka, KodBanky, "
                                 "CisloUctu, VarSymbol, KonstSymbol FROM z.Firmy; DELETE FROM "
                                 "Polozky; INSERT INTO Polozky (IDFaktury, "
                                 "IDPolozky, NazevPolozky, PocetMJ, MJ, CenaZaMJ, DPH, "
                                 "CelkemBezDPH, CelkemSDPH) SELECT IDFaktury, "
                                 "IDPolozky, NazevPolozky, PocetMJ, MJ, CenaZaMJ, DPH, "
                                 "CelkemBezDPH, CelkemSDPH FROM z.Polozky; COMMIT;";

// The replacement alone, straight from the backup file.
void BM_RestoreFloor_sqlite3(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        shell(f.live(), "ATTACH '" + f.backupFile.toStdString() + "' AS z; " + kReplace);
}

// The replacement from a page copy of the backup, as the restore makes one.
void BM_RestoreWithCopyFloor_sqlite3(benchmark::State& state) {
    Fixture& f = fixture();
    const std::string copy = f.session->paths().dataFolder().toStdString() + "/kopie.mdb";
    for (auto _ : state) {
        std::remove(copy.c_str());
        shell(f.backupFile.toStdString(), ".backup '" + copy + "'");
        shell(f.live(), "ATTACH '" + copy + "' AS z; " + kReplace);
        std::remove(copy.c_str());
    }
}

BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_BackupFloor_sqlite3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_RestoreFloor_sqlite3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_RestoreWithCopyFloor_sqlite3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
