// The firm directory with 10,000 firms: the refill of the list (NacteniFirem) and one selection
// step (lstFirma_Click), and the two queries behind them.

#include "core/paths.h"
#include "store/database.h"
#include "store/firms.h"
#include "store/session.h"
#include "ui/main/firm_panel.h"

#include <QApplication>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace korvana;

namespace {

constexpr int kFirms = 10'000;

// Czech-looking names with diacritics, "ch" and mixed case, so the collation does real work.
QString firmName(int i) {
    static const char* first[] = {"Čáp", "Chata", "Hrad", "Šiška", "Žába", "Řeka", "Cena", "Dub", "Ondra", "ábel"};
    static const char* second[] = {"stavby", "Obchod", "služby", "Doprava", "tisk", "Elektro", "řemesla", "CH-Trans"};
    return QStringLiteral("%1 %2 %3 s.r.o.")
        .arg(QString::fromUtf8(first[i % 10]), QString::fromUtf8(second[(i / 10) % 8]))
        .arg(i);
}

// One data root with the firms, shared by all benchmarks.
struct Directory {
    QTemporaryDir root;
    QTemporaryDir settings;
    std::unique_ptr<Session> session;
    std::unique_ptr<FirmPanel> panel;

    Directory() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        session = std::make_unique<Session>(Paths(root.path()));
        Database& db = session->database();
        FirmStore firms(db);
        db.transaction([&] {
            for (int i = 0; i < kFirms; ++i) {
                FirmRow f;
                f.Firma = firmName(i);
                f.Ulice = QStringLiteral("Nádražní %1").arg(i);
                f.PSC = QStringLiteral("70030");
                f.Okres = QStringLiteral("Ostrava");
                f.Stat = QStringLiteral("Česká republika");
                f.Poznamka = QStringLiteral("Poznámka k firmě %1").arg(i);
                firms.insert(f);
            }
        });
        // Shown, as in the main window, so the list lays out what it holds.
        panel = std::make_unique<FirmPanel>(db);
        panel->resize(758, 500);
        panel->show();
        panel->NacteniFirem();
        QCoreApplication::processEvents();
    }
};

Directory& directory() {
    static Directory d;
    return d;
}

void BM_NacteniFirem(benchmark::State& state) {
    FirmPanel& panel = *directory().panel;
    for (auto _ : state) {
        panel.NacteniFirem();
        QCoreApplication::processEvents(); // the layout and paint the refill leads to
    }
    state.counters["firms"] = panel.count();
}
BENCHMARK(BM_NacteniFirem)->Unit(benchmark::kMillisecond);

void BM_lstFirma_Click(benchmark::State& state) {
    FirmPanel& panel = *directory().panel;
    int index = 0;
    for (auto _ : state) {
        // A new entry each time, as arrow keys go down the list; the change runs the step.
        index = (index + 997) % panel.count();
        panel.selectIndex(index);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_lstFirma_Click)->Unit(benchmark::kMicrosecond);

void BM_FirmNamesQuery(benchmark::State& state) {
    FirmStore firms(directory().session->database());
    for (auto _ : state)
        benchmark::DoNotOptimize(firms.names());
}
BENCHMARK(BM_FirmNamesQuery)->Unit(benchmark::kMillisecond);

void BM_FirmFindQuery(benchmark::State& state) {
    FirmStore firms(directory().session->database());
    const QString name = firmName(kFirms / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(firms.find(name));
}
BENCHMARK(BM_FirmFindQuery)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
