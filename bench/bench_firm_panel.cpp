// The firm tab of the main window on ten years of data (10,000 firms).
#include "decade.h"

#include "store/firms.h"
#include "ui/main/firm_panel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace korvana;
using korvana::bench::decadeWindow;

FirmPanel& panel() {
    MainWindow& window = *decadeWindow().window;
    window.selectTab(0);
    return window.firmPanel();
}

// Refill of the whole list in Czech order, the first firm shown, and the redraw.
void BM_NacteniFirem(benchmark::State& state) {
    FirmPanel& p = panel();
    for (auto _ : state) {
        p.NacteniFirem();
        QApplication::processEvents();
    }
    state.counters["firms"] = p.count();
}
BENCHMARK(BM_NacteniFirem)->Unit(benchmark::kMillisecond);

// The names alone, as the list takes them: the query and the Czech order.
void BM_FirmNames(benchmark::State& state) {
    FirmStore store(decadeWindow().db());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.names());
}
BENCHMARK(BM_FirmNames)->Unit(benchmark::kMillisecond);

// One step down the list: the next firm's details, redrawn.
void BM_lstFirma_Click(benchmark::State& state) {
    FirmPanel& p = panel();
    p.NacteniFirem();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % p.count();
        p.selectIndex(row);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_lstFirma_Click)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korvana::bench::runWidgetBenchmarks(argc, argv); }
