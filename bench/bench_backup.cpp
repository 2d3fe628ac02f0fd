// Backup and restore of ten years of data (10,000 firms, 20,000 invoices, 200,000 items) or ten
// times that, against the floor of the same work done by the sqlite3 shell: VACUUM INTO for the
// backup; for the restore, INSERT INTO ... SELECT of every column the restore carries from the
// backup attached, alone and after an unsynced page copy of the backup (.restore).

#include "decade.h"

#include "backup/backup.h"
#include "core/paths.h"
#include "core/prompts.h"
#include "store/columns.h"
#include "store/database.h"
#include "store/session.h"
#include "store/upgrade.h"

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
    const std::string command = "sqlite3 '" + database + "' \"" + sql + "\" >/dev/null";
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

// The replacement the restore runs, as one shell script: every column the restore carries (those
// of the first layout and those the upgrade steps added), table by table, in one transaction
// that the shell commits with the same synchronous=FULL rollback journal as the program.
std::string replaceScript() {
    std::string script = "PRAGMA synchronous = FULL; BEGIN;";
    for (const OwnedTable& table : kOwnedTables) {
        const std::string columns = (columnNames(table) + upgrade::addedColumns(table))
                                        .join(QStringLiteral(", "))
                                        .toStdString();
        script += std::string(" DELETE FROM ") + table.name + "; INSERT INTO " + table.name + " (" +
                  columns + ") SELECT " + columns + " FROM z." + table.name + ";";
    }
    return script + " COMMIT;";
}

// The replacement alone, straight from the backup file.
void BM_RestoreFloor_sqlite3(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        shell(f.live(), "ATTACH '" + f.backupFile.toStdString() + "' AS z; " + replaceScript());
}

// The replacement from a page copy of the backup, as the restore makes one.
void BM_RestoreWithCopyFloor_sqlite3(benchmark::State& state) {
    Fixture& f = fixture();
    const std::string copy = f.session->paths().dataFolder().toStdString() + "/kopie.mdb";
    for (auto _ : state) {
        std::remove(copy.c_str());
        // Unsynced and without a journal, as the restore makes its copy: the shell's .backup
        // would sync it.
        shell(copy, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;\" \".restore '" +
                        f.backupFile.toStdString() + "'");
        shell(f.live(), "ATTACH '" + copy + "' AS z; " + replaceScript());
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
