// The invoice panel on a large file: 20,000 invoices with 10 items each, and one invoice of
// 1,000 items. A click must never keep the user waiting.
#include "store/database.h"
#include "store/schema.h"
#include "ui/main/invoice_panel.h"

#include <QApplication>
#include <QListWidget>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using korvana::Database;
using korvana::InvoicePanel;

constexpr int kInvoices = 20'000;
constexpr int kItemsEach = 10;
constexpr int kLargeInvoice = kInvoices + 1;
constexpr int kLargeItems = 1'000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    std::unique_ptr<InvoicePanel> panel;

    Fixture() {
        const QString path = dir.filePath(QStringLiteral("Firmy.mdb"));
        korvana::schema::VytvoreniDatabaze(path);
        db = std::make_unique<Database>(path);
        db->transaction([this] {
            auto invoice = db->query("INSERT INTO Faktury (IDFaktury, FirmaO, UliceO, PSCO, OkresO, FirmaD, "
                                     "DatumVystaveni, DatumUZP, ZpusobPlatby) VALUES (?1, 'Odběratel s.r.o.', "
                                     "'Hlavní 12', '70200', 'Ostrava', 'Dodavatel a.s.', '05.03.2024', '06.03.2024', "
                                     "'Hotově')");
            auto item = db->query("INSERT INTO Polozky (IDFaktury, IDPolozky, NazevPolozky, PocetMJ, MJ, CenaZaMJ, DPH, "
                                  "CelkemBezDPH, CelkemSDPH) VALUES (?1, ?2, 'Šroub M8 pozinkovaný', 2.5, 'ks', 12.5, "
                                  "20, 31.25, 37.5)");
            double moment = 3.9e9;
            auto addItems = [&](int number, int count) {
                for (int i = 0; i < count; ++i) {
                    item->bind(1, number);
                    item->bind(2, moment += 1.5);
                    item->exec();
                    item->reset();
                }
            };
            for (int n = 1; n <= kLargeInvoice; ++n) {
                invoice->bind(1, n);
                invoice->exec();
                invoice->reset();
                addItems(n, n == kLargeInvoice ? kLargeItems : kItemsEach);
            }
        });
        panel = std::make_unique<InvoicePanel>(*db);
        panel->setUpGridColumns();
        panel->resize(760, 480);
        panel->show();
        QApplication::processEvents();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Refill of the whole list, the first invoice shown with its items, and the redraw.
void BM_NacteniFaktur(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.panel->NacteniFaktur();
        QApplication::processEvents();
    }
    state.counters["invoices"] = f.panel->count();
}
BENCHMARK(BM_NacteniFaktur)->Unit(benchmark::kMillisecond);

// One step down the list: the next invoice's header and its grid of 10 items, redrawn.
void BM_SelectionStep(benchmark::State& state) {
    Fixture& f = fixture();
    f.panel->NacteniFaktur();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % kInvoices;
        f.panel->selectIndex(row);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SelectionStep)->Unit(benchmark::kMillisecond);

// The grid refresh of an invoice with 1,000 items, as after an item is saved.
void BM_GridRefresh1000Items(benchmark::State& state) {
    Fixture& f = fixture();
    f.panel->NacteniFaktur();
    f.panel->selectText(QString::number(kLargeInvoice));
    f.panel->setTag(QStringLiteral("1"));
    for (auto _ : state) {
        f.panel->NacteniPolozek();
        QApplication::processEvents();
    }
    state.counters["rows"] = f.panel->GPolozka()->rowCount();
}
BENCHMARK(BM_GridRefresh1000Items)->Unit(benchmark::kMillisecond);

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
