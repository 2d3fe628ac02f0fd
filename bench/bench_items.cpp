// Saving one item through the item editor on ten years of data: totals, the insert with a full
// sync, and the grid refresh, on an invoice of 10 and one of 1,000 items. The row write alone is
// the floor the save is compared with.
#include "decade.h"

#include "store/items.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/item_editor.h"
#include "ui/invoices/item_routines.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <SQLiteCpp/Database.h>

#include <benchmark/benchmark.h>

using namespace korvana;
using korvana::bench::decadeWindow;

namespace {

// Takes the newest item away again, so every save meets the invoice at the same size.
void removeNewestItem(Database& db) {
    ItemStore(db).remove(db.sql().execAndGet("SELECT max(rowid) FROM Polozky").getInt64());
}

void BM_ItemSave(benchmark::State& state) {
    auto& shown = decadeWindow();
    MainWindow& window = *shown.window;
    window.selectTab(1);
    InvoicePanel& panel = window.invoicePanel();
    panel.selectText(QString::number(state.range(0) == 10 ? shown.summary.typicalInvoice
                                                          : shown.summary.largeInvoice));
    // The saves run in the editor the new-item command opens, as the user's would.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<ItemEditor*>(QApplication::activeModalWidget());
        if (!editor) {
            state.SkipWithError("the item editor did not open");
            return;
        }
        for (auto _ : state) {
            editor->txtPolozka()->setPlainText(QStringLiteral("Šroub M8"));
            editor->txtPocet()->setText(QStringLiteral("3"));
            editor->txtCP()->setText(QStringLiteral("0,125"));
            editor->cmdPFakturyUlozit()->click();
            QApplication::processEvents();
            state.PauseTiming();
            removeNewestItem(shown.db());
            state.ResumeTiming();
        }
        editor->reject();
    });
    NovaPolozka(window);
    panel.setItemMode(InvoicePanel::ItemMode::None);
}
BENCHMARK(BM_ItemSave)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The row write alone.
void BM_ItemInsertRow(benchmark::State& state) {
    auto& shown = decadeWindow();
    ItemStore store(shown.db());
    ItemRow row;
    row.IDFaktury = shown.summary.typicalInvoice;
    row.NazevPolozky = QStringLiteral("Šroub M8");
    row.PocetMJ = 3;
    row.CenaZaMJ = 0.125;
    for (auto _ : state) {
        row.IDPolozky += 1;
        benchmark::DoNotOptimize(store.insert(row));
        state.PauseTiming();
        removeNewestItem(shown.db());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ItemInsertRow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return korvana::bench::runWidgetBenchmarks(argc, argv);
}
