// The invoice tab of the main window on ten years of data (20,000 invoices, 200,000 items, and
// one invoice of 1,000 items), or ten times that. A click must never keep the user waiting.
#include "decade.h"

#include "store/invoices.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/invoice_routines.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {

using namespace korvana;
using korvana::bench::decadeWindow;

InvoicePanel& panel() {
    MainWindow& window = *decadeWindow().window;
    window.selectTab(1);
    return window.invoicePanel();
}

// Runs the event loop until the search rows are known, as the idle window after a refill does,
// with `afterPass` called after each pass (outside its time). Returns the longest pass in ms:
// what the window was held at most.
double idleUntilSearchKnown(InvoicePanel& p, const std::function<void()>& afterPass = {}) {
    double longest = 0;
    while (!p.searched().known()) {
        QElapsedTimer pass;
        pass.start();
        QApplication::processEvents();
        longest = std::max(longest, double(pass.nsecsElapsed()) / 1e6);
        if (afterPass)
            afterPass();
    }
    return longest;
}

// Refill of the whole list up to the list shown with its first invoice and its items: what the
// user waits for. The overdue figures and the search rows are read afterwards, while the window
// is idle (BM_IdleReads).
void BM_NacteniFaktur(benchmark::State& state) {
    InvoicePanel& p = panel();
    for (auto _ : state) {
        p.NacteniFaktur();
        QApplication::sendPostedEvents();
        p.window()->repaint();
    }
    state.counters["invoices"] = p.count();
}
BENCHMARK(BM_NacteniFaktur)->Unit(benchmark::kMillisecond);

// After a refill, the idle moments until the overdue figures and then the search rows are known,
// with nothing else to do. Each pass of the event loop is timed: the longest is what the window
// was held at most. The generated data has no paid invoice, so every invoice is overdue and
// summed: the worst case.
struct IdleReads {
    double longestPass = 0, overdueKnown = 0, searchKnown = 0;
};
IdleReads readWhileIdle(InvoicePanel& p) {
    IdleReads r;
    p.NacteniFaktur();
    QApplication::processEvents();
    QElapsedTimer since;
    since.start();
    r.longestPass = idleUntilSearchKnown(p, [&] {
        if (r.overdueKnown == 0 && p.overdue().known())
            r.overdueKnown = double(since.nsecsElapsed()) / 1e6;
    });
    r.searchKnown = double(since.nsecsElapsed()) / 1e6;
    return r;
}

// The time from the refill's end until the figures and the search rows are all known.
void BM_IdleReads(benchmark::State& state) {
    InvoicePanel& p = panel();
    IdleReads r;
    for (auto _ : state) {
        r = readWhileIdle(p);
        state.SetIterationTime(r.searchKnown / 1e3);
    }
    state.counters["overdue_known_ms"] = r.overdueKnown;
    state.counters["overdue"] = p.overdue().overdueCount();
}
BENCHMARK(BM_IdleReads)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The longest pass of the event loop during those reads.
void BM_IdleReadsLongestPass(benchmark::State& state) {
    InvoicePanel& p = panel();
    for (auto _ : state)
        state.SetIterationTime(readWhileIdle(p).longestPass / 1e3);
}
BENCHMARK(BM_IdleReadsLongestPass)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// One step down the list: the next invoice's header and its grid of items, redrawn.
void BM_lstFaktura_Click(benchmark::State& state) {
    InvoicePanel& p = panel();
    p.NacteniFaktur();
    // As a second after the refill: the idle reads are done (a click within it waits for at most
    // one of their slices, BM_IdleReadsLongestPass).
    p.overdue().finish();
    p.searched().finish();
    const int invoices = bench::scaledSize().invoices;
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % invoices;
        p.selectIndex(row);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_lstFaktura_Click)->Unit(benchmark::kMillisecond);

// The grid refresh of an invoice with 10 or 1,000 items, as after an item is saved.
void BM_NacteniPolozek(benchmark::State& state) {
    InvoicePanel& p = panel();
    const sample::Summary& made = decadeWindow().summary;
    p.selectText(QString::number(state.range(0) == 10 ? made.typicalInvoice : made.largeInvoice));
    p.setItemMode(InvoicePanel::ItemMode::New);
    for (auto _ : state) {
        p.NacteniPolozek();
        QApplication::processEvents();
    }
    p.setItemMode(InvoicePanel::ItemMode::None);
    state.counters["rows"] = p.GPolozka()->rowCount();
}
BENCHMARK(BM_NacteniPolozek)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// Typing "novak" into the search box letter by letter, each letter filtering the list, the
// selection step on the first invoice found and the redraw: the time of one keystroke. As a
// second after start-up, the figures and the search rows are all read before the timing, so no
// idle slice of theirs is timed (the first keystroke after a refill: below).
void BM_InvoiceSearchKeystroke(benchmark::State& state) {
    InvoicePanel& p = panel();
    p.overdue().finish();
    p.searched().finish();
    bench::timeKeystrokes(state, p.txtHledatFakturu(), QStringLiteral("novak"));
    state.counters["found"] = p.count();
}
BENCHMARK(BM_InvoiceSearchKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime();

// The first keystroke after a refill, typed at once (the worst case): the search rows are read
// and folded for about a slice, the filter shows what it found among them, and the rest is added
// as the idle moments read on (BM_InvoiceSearchAtOnceAllShown). Timed up to the list redrawn:
// the idle slice that follows is one of the passes BM_InvoiceSearchAtOnceAllShown times.
void BM_InvoiceSearchFirstKeystroke(benchmark::State& state) {
    InvoicePanel& p = panel();
    QLineEdit* box = p.txtHledatFakturu();
    for (auto _ : state) {
        state.PauseTiming();
        box->clear();
        p.NacteniFaktur();
        QApplication::sendPostedEvents();
        state.ResumeTiming();
        bench::typeKey(box, u'n');
        QApplication::sendPostedEvents();
        p.window()->repaint();
    }
    box->clear();
}
BENCHMARK(BM_InvoiceSearchFirstKeystroke)->Unit(benchmark::kMillisecond);

// That keystroke until every invoice it finds is shown, the window idle meanwhile; the longest
// pass of the event loop on the way is in `longest_pass_ms`.
void BM_InvoiceSearchAtOnceAllShown(benchmark::State& state) {
    InvoicePanel& p = panel();
    QLineEdit* box = p.txtHledatFakturu();
    double longestPass = 0;
    for (auto _ : state) {
        box->clear();
        p.NacteniFaktur();
        QApplication::sendPostedEvents();
        QElapsedTimer since;
        since.start();
        bench::typeKey(box, u'n');
        longestPass = std::max(longestPass, idleUntilSearchKnown(p));
        state.SetIterationTime(double(since.nsecsElapsed()) / 1e9);
    }
    state.counters["found"] = p.count();
    state.counters["longest_pass_ms"] = longestPass;
    box->clear();
}
BENCHMARK(BM_InvoiceSearchAtOnceAllShown)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// The choice "Po splatnosti" made at once after a refill: the figures are read for about a slice,
// the overdue invoices among them shown, the rest added as they are read. Timed up to the list
// redrawn, as the keystroke.
void BM_InvoiceOverdueChoiceAtOnce(benchmark::State& state) {
    InvoicePanel& p = panel();
    QComboBox* choice = p.cboStavFaktur();
    for (auto _ : state) {
        state.PauseTiming();
        choice->setCurrentIndex(0);
        p.NacteniFaktur();
        QApplication::sendPostedEvents();
        state.ResumeTiming();
        choice->setCurrentIndex(2);
        QApplication::sendPostedEvents();
        p.window()->repaint();
    }
    choice->setCurrentIndex(0);
}
BENCHMARK(BM_InvoiceOverdueChoiceAtOnce)->Unit(benchmark::kMillisecond);

// The first keystroke after a refill once the window has been idle long enough to read the
// search rows (the usual case): only the filter.
void BM_InvoiceSearchFirstKeystrokeAfterIdle(benchmark::State& state) {
    InvoicePanel& p = panel();
    QLineEdit* box = p.txtHledatFakturu();
    for (auto _ : state) {
        state.PauseTiming();
        box->clear();
        p.NacteniFaktur();
        idleUntilSearchKnown(p);
        state.ResumeTiming();
        bench::typeKey(box, u'n');
        QApplication::processEvents();
    }
    box->clear();
}
BENCHMARK(BM_InvoiceSearchFirstKeystrokeAfterIdle)->Unit(benchmark::kMillisecond);

// The number a new invoice is offered.
void BM_NextInvoiceNumber(benchmark::State& state) {
    InvoiceStore store(decadeWindow().db());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.nextNumber());
}
BENCHMARK(BM_NextInvoiceNumber)->Unit(benchmark::kMicrosecond);

// "Nová faktura" up to its window shown: the next number and both firm lists filled.
void BM_NovaFaktura(benchmark::State& state) {
    MainWindow& window = *decadeWindow().window;
    for (auto _ : state) {
        bench::closeNextModal();
        NovaFaktura(window);
    }
}
BENCHMARK(BM_NovaFaktura)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return korvana::bench::runWidgetBenchmarks(argc, argv);
}
