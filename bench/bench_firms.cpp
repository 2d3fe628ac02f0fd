// The firm tab of the main window on ten years of data (10,000 firms, or ten times that): the
// refill of the list (NacteniFirem), one selection step (lstFirma_Click), a firm saved through
// the firm editor, and the two queries behind them.
#include "decade.h"

#include "store/firms.h"
#include "ui/firms/firm_panel.h"
#include "ui/firms/firm_routines.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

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

// A new entry each time, as arrow keys go down the list: the firm's details, redrawn.
void BM_lstFirma_Click(benchmark::State& state) {
    FirmPanel& p = panel();
    p.NacteniFirem();
    int row = 0;
    for (auto _ : state) {
        row = (row + 997) % p.count();
        p.selectIndex(row);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_lstFirma_Click)->Unit(benchmark::kMillisecond);

// "Nová firma" filled in and saved: the insert, the refill of the list and the new firm shown.
void BM_FirmSave(benchmark::State& state) {
    auto& shown = decadeWindow();
    panel();
    int serial = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("Chladírny Šťastný %1 s.r.o.").arg(++serial);
        QTimer::singleShot(0, [&name] {
            QWidget* editor = QApplication::activeModalWidget();
            editor->findChild<QLineEdit*>(QStringLiteral("txtFirma"))->setText(name);
            editor->findChild<QPushButton*>(QStringLiteral("cmdUložitP"))->click();
        });
        NovaFirma(*shown.window);
        QApplication::processEvents();
        state.PauseTiming();
        FirmStore(shown.db()).remove(name);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirmSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// Typing "chrudim" into the search box letter by letter, each letter filtering the list and the
// list redrawn: the time of one keystroke. The folded texts are made once, at the first search,
// before the timing.
void BM_FirmSearchKeystroke(benchmark::State& state) {
    FirmPanel& p = panel();
    bench::timeKeystrokes(state, p.txtHledatFirmu(), QStringLiteral("chrudim"));
    state.counters["found"] = p.count();
}
BENCHMARK(BM_FirmSearchKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FirmNamesQuery(benchmark::State& state) {
    FirmStore firms(decadeWindow().db());
    for (auto _ : state)
        benchmark::DoNotOptimize(firms.names());
}
BENCHMARK(BM_FirmNamesQuery)->Unit(benchmark::kMillisecond);

void BM_FirmFindQuery(benchmark::State& state) {
    FirmStore firms(decadeWindow().db());
    const QStringList names = firms.names();
    const QString name = names[names.size() / 2];
    for (auto _ : state)
        benchmark::DoNotOptimize(firms.find(name));
}
BENCHMARK(BM_FirmFindQuery)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return korvana::bench::runWidgetBenchmarks(argc, argv);
}
