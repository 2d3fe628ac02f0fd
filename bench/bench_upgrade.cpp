// Start-up on ten years of data (10,000 firms, 20,000 invoices, 200,000 items) in the first
// layout: no index, no due date, version 0. The session's opening runs the whole upgrade: the
// check of the file's pages, the new column, the two indexes, all in one transaction.

#include "decade.h"

#include "core/paths.h"
#include "store/session.h"

#include <QFile>

#include <SQLiteCpp/Database.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace korvana;

// The decade written by the program, then taken back to the first layout.
struct Fixture : bench::DecadeRoot {
    QString firstLayout;

    Fixture() : DecadeRoot(sample::kDecade) {
        const QString live = session->paths().databaseFile();
        session.reset();
        firstLayout = root.path() + QStringLiteral("/first-layout.mdb");
        SQLite::Database db(QFile::encodeName(live).toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP INDEX Faktury_IDFaktury; DROP INDEX Polozky_IDFaktury;"
                "ALTER TABLE Faktury DROP COLUMN DatumSplatnosti; PRAGMA user_version = 0");
        SQLite::Statement vacuum(db, "VACUUM INTO ?1");
        vacuum.bind(1, QFile::encodeName(firstLayout).toStdString());
        vacuum.exec();
    }
};

void BM_UpgradeAtStartup(benchmark::State& state) {
    static Fixture f;
    const Paths paths(f.root.path());
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(paths.databaseFile());
        if (!QFile::copy(f.firstLayout, paths.databaseFile()))
            std::abort();
        state.ResumeTiming();
        Session session(paths);
        benchmark::DoNotOptimize(&session);
    }
}
BENCHMARK(BM_UpgradeAtStartup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWidgetBenchmarks(argc, argv);
}
