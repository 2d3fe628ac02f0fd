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
#include <QTimer>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

using namespace korvana;
using korvana::bench::decadeWindow;

FirmPanel& panel() {
    MainWindow& window = *decadeWindow().window;
    window.selectTab(0);
    return window.firmPanel();
}

// Refill of the whole list in Czech order at once, the first firm shown, and the redraw: what a
// refill costs while the panel is shown (after a restore) or when a command needs the list before
// the slices are done.
void BM_NacteniFirem(benchmark::State& state) {
    FirmPanel& p = panel();
    for (auto _ : state) {
        p.NacteniFirem();
        QApplication::processEvents();
    }
    state.counters["firms"] = p.count();
}
BENCHMARK(BM_NacteniFirem)->Unit(benchmark::kMillisecond);

// Start-up's refill done in slices behind the invoice tab, until the list is ready. Returns the
// longest time the window went without its events meanwhile, in nanoseconds.
qint64 refillWhileIdle(FirmPanel& p) {
    MainWindow& window = *decadeWindow().window;
    window.selectTab(1);
    QApplication::processEvents();
    p.NacteniFiremWhenNeeded();
    return bench::longestFreeze([&] {
        while (p.refilling())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
}

// What the user waits for: the firm tab shown once start-up's refill is done, its list drawn
// with the first firm.
void BM_NacteniFiremShown(benchmark::State& state) {
    FirmPanel& p = panel();
    MainWindow& window = *decadeWindow().window;
    for (auto _ : state) {
        state.PauseTiming();
        refillWhileIdle(p);
        state.ResumeTiming();
        window.selectTab(0);
        QApplication::processEvents();
    }
    state.counters["firms"] = p.count();
}
BENCHMARK(BM_NacteniFiremShown)->Unit(benchmark::kMillisecond);

// The firm tab shown at once after the refill was asked for, before a slice has run: the tab
// drawn with its list empty, and the first slice (the rest follows while idle).
void BM_NacteniFiremShownBeforeReady(benchmark::State& state) {
    FirmPanel& p = panel();
    MainWindow& window = *decadeWindow().window;
    for (auto _ : state) {
        state.PauseTiming();
        window.selectTab(1);
        QApplication::processEvents();
        p.NacteniFiremWhenNeeded();
        state.ResumeTiming();
        window.selectTab(0);
        QApplication::processEvents();
        state.PauseTiming();
        while (p.refilling())
            QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["firms"] = p.count();
}
BENCHMARK(BM_NacteniFiremShownBeforeReady)->Unit(benchmark::kMillisecond);

// The longest time the window went without its events while the refill ran in slices.
void BM_NacteniFiremLongestSlice(benchmark::State& state) {
    FirmPanel& p = panel();
    for (auto _ : state)
        state.SetIterationTime(double(refillWhileIdle(p)) / 1e9);
}
BENCHMARK(BM_NacteniFiremLongestSlice)->Unit(benchmark::kMillisecond)->UseManualTime();

// From the first slice to the list ready, on an idle window (the slices begin
// FirmPanel::kRefillDelayMs after the refill is asked for; that wait is not counted).
void BM_NacteniFiremUntilReady(benchmark::State& state) {
    FirmPanel& p = panel();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        refillWhileIdle(p);
        const double ms = double(clock.nsecsElapsed()) / 1e6 - FirmPanel::kRefillDelayMs;
        state.SetIterationTime(std::max(ms, 0.0) / 1e3);
    }
}
BENCHMARK(BM_NacteniFiremUntilReady)->Unit(benchmark::kMillisecond)->UseManualTime();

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
