// The invoice tab of the main window on ten years of data (20,000 invoices, 200,000 items, and
// one invoice of 1,000 items), or ten times that. A click must never keep the user waiting.
#include "decade.h"

#include "store/invoices.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/invoice_routines.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>

#include <benchmark/benchmark.h>

namespace {

using namespace korvana;
using korvana::bench::decadeWindow;

InvoicePanel& panel() {
    MainWindow& window = *decadeWindow().window;
    window.selectTab(1);
    return window.invoicePanel();
}

// Refill of the whole list, the first invoice shown with its items, and the redraw.
void BM_NacteniFaktur(benchmark::State& state) {
    InvoicePanel& p = panel();
    for (auto _ : state) {
        p.NacteniFaktur();
        QApplication::processEvents();
    }
    state.counters["invoices"] = p.count();
}
BENCHMARK(BM_NacteniFaktur)->Unit(benchmark::kMillisecond);

// One step down the list: the next invoice's header and its grid of items, redrawn.
void BM_lstFaktura_Click(benchmark::State& state) {
    InvoicePanel& p = panel();
    p.NacteniFaktur();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % bench::scaledSize().invoices;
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
// selection step on the first invoice found and the redraw: the time of one keystroke. The
// searched texts are read at the first search after a refill, before the timing (below).
void BM_InvoiceSearchKeystroke(benchmark::State& state) {
    InvoicePanel& p = panel();
    bench::timeKeystrokes(state, p.txtHledatFakturu(), QStringLiteral("novak"));
    state.counters["found"] = p.count();
}
BENCHMARK(BM_InvoiceSearchKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime();

// The first keystroke after a refill: every invoice's number, customer, IČO and issue date read
// and folded, then the filter.
void BM_InvoiceSearchFirstKeystroke(benchmark::State& state) {
    InvoicePanel& p = panel();
    QLineEdit* box = p.txtHledatFakturu();
    for (auto _ : state) {
        state.PauseTiming();
        box->clear();
        p.NacteniFaktur();
        QApplication::processEvents();
        state.ResumeTiming();
        bench::typeKey(box, u'n');
        QApplication::processEvents();
    }
    box->clear();
}
BENCHMARK(BM_InvoiceSearchFirstKeystroke)->Unit(benchmark::kMillisecond);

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
