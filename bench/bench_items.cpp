// The cost of saving one item through the item editor: totals, the insert with a full sync, and
// the grid refresh, on an invoice that already holds many items.
#include "store/invoices.h"
#include "store/items.h"
#include "store/session.h"
#include "ui/invoices/item_editor.h"
#include "ui/main/invoice_panel.h"
#include "ui/main/main_window.h"
#include "ui/qt_prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace korvana;

namespace {

// A data root with invoice 1 holding `existing` items.
struct Fixture {
    explicit Fixture(int existing) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        session = std::make_unique<Session>(Paths(root.path()));
        InvoiceRow invoice;
        invoice.IDFaktury = 1;
        InvoiceStore(session->database()).insert(invoice);
        session->database().transaction([&] {
            ItemStore store(session->database());
            for (int i = 0; i < existing; ++i) {
                ItemRow row;
                row.IDFaktury = 1;
                row.IDPolozky = 3918810600.0 + i;
                row.NazevPolozky = QStringLiteral("Položka %1").arg(i);
                row.PocetMJ = 2;
                row.MJ = QStringLiteral("ks");
                row.CenaZaMJ = 12.5;
                row.DPH = 20;
                row.CelkemBezDPH = 25;
                row.CelkemSDPH = 30;
                store.insert(row);
            }
        });
        window = std::make_unique<MainWindow>(*session, prompts);
    }
    QTemporaryDir root, settings;
    QtPrompts prompts;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> window;
};

void BM_ItemSaveThroughEditor(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    ItemEditor editor(*f.window);
    editor.prepareNew();
    f.window->invoicePanel().setTag(QStringLiteral("1"));
    for (auto _ : state) {
        editor.txtPolozka()->setPlainText(QStringLiteral("Šroub M8"));
        editor.txtPocet()->setText(QStringLiteral("3"));
        editor.txtCP()->setText(QStringLiteral("0,125"));
        editor.cmdPFakturyUlozit()->click();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemSaveThroughEditor)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The row write alone, for comparison with the whole save.
void BM_ItemInsertRow(benchmark::State& state) {
    Fixture f(0);
    ItemStore store(f.session->database());
    ItemRow row;
    row.IDFaktury = 1;
    row.NazevPolozky = QStringLiteral("Šroub M8");
    row.PocetMJ = 3;
    row.CenaZaMJ = 0.125;
    for (auto _ : state) {
        row.IDPolozky += 1;
        benchmark::DoNotOptimize(store.insert(row));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemInsertRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
