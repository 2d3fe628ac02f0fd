// The printed documents on ten years of data: the tax document of an invoice of 10 and of 1,000
// items, both paid by transfer so they carry the QR Platba code, and the firm directory of 10,000
// firms (or ten times that), each up to its preview shown, with the longest freeze of the window
// on the way; and their PDF writes against a raw QPdfWriter loop drawing the same strings (the
// floor).
#include "decade.h"
#include "raw_pdf.h"

#include "print/document.h"
#include "print/firm_listing.h"
#include "print/output.h"
#include "print/tax_document.h"
#include "store/firms.h"

#include <QBuffer>

#include <SQLiteCpp/Statement.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace korvana;
using korvana::bench::decadeWindow;

std::int32_t invoiceOf(std::int64_t items) {
    const sample::Summary& made = decadeWindow().summary;
    static const bool transfers = [&made] {
        SQLite::Statement paid(decadeWindow().db().sql(),
                               "UPDATE Faktury SET ZpusobPlatby = 'Převodem' WHERE IDFaktury IN "
                               "(?1, ?2)");
        paid.bind(1, made.typicalInvoice);
        paid.bind(2, made.largeInvoice);
        return paid.exec() == 2;
    }();
    if (!transfers)
        std::abort();
    return items == 10 ? made.typicalInvoice : made.largeInvoice;
}

// Whether the document carries the payment code, as the benchmark means it to.
bool hasPaymentCode(const Document& doc) {
    for (int page = 1; page <= doc.pageCount(); ++page)
        for (const PageItem& item : doc.items(page))
            if (std::holds_alternative<ShapeItem>(item))
                return true;
    return false;
}

const Document& taxDocument(std::int32_t number) {
    static std::map<std::int32_t, std::unique_ptr<Document>> built;
    auto& doc = built[number];
    if (!doc)
        doc = buildTaxDocument(
            *readTaxDocument(decadeWindow().db(), number, decadeWindow().session->rates()),
            QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    return *doc;
}

const Document& firmListing() {
    static const std::unique_ptr<Document> doc = buildFirmListing(
        FirmStore(decadeWindow().db()).all(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    return *doc;
}

// Reading the invoice, laying out the document and the preview shown with its first page.
void BM_NahledFaktury(benchmark::State& state) {
    auto& shown = decadeWindow();
    const std::int32_t number = invoiceOf(state.range(0));
    for (auto _ : state) {
        bench::closeNextModal();
        NahledFaktury(*shown.session, shown.prompts, number, shown.window.get());
    }
    state.counters["pages"] = taxDocument(number).pageCount();
    state.counters["qr"] = hasPaymentCode(taxDocument(number));
}
BENCHMARK(BM_NahledFaktury)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VypisFirem(benchmark::State& state) {
    auto& shown = decadeWindow();
    const QString selected = FirmStore(shown.db()).names().constFirst();
    for (auto _ : state) {
        bench::closeNextModal();
        VypisFirem(*shown.session, shown.prompts, selected, shown.window.get());
    }
    state.counters["pages"] = firmListing().pageCount();
}
BENCHMARK(BM_VypisFirem)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest time the window went without its events during VypisFirem, up to the preview
// shown: the figure a user feels as a freeze.
void BM_VypisFiremLongestFreeze(benchmark::State& state) {
    auto& shown = decadeWindow();
    const QString selected = FirmStore(shown.db()).names().constFirst();
    for (auto _ : state) {
        bench::closeNextModal();
        const qint64 longest = bench::longestFreeze(
            [&] { VypisFirem(*shown.session, shown.prompts, selected, shown.window.get()); });
        state.SetIterationTime(double(longest) / 1e9);
    }
}
BENCHMARK(BM_VypisFiremLongestFreeze)->Unit(benchmark::kMillisecond)->UseManualTime();

void writeWithEngine(benchmark::State& state, const Document& doc) {
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        writePdf(doc, out);
        benchmark::DoNotOptimize(out.size());
    }
}

void writeRaw(benchmark::State& state, const Document& doc) {
    const bench::RawPdf raw(doc);
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        raw.write(out);
        benchmark::DoNotOptimize(out.size());
    }
}

void BM_TaxDocumentPdf(benchmark::State& state) {
    writeWithEngine(state, taxDocument(invoiceOf(state.range(0))));
}
BENCHMARK(BM_TaxDocumentPdf)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TaxDocumentRawPdf(benchmark::State& state) {
    writeRaw(state, taxDocument(invoiceOf(state.range(0))));
}
BENCHMARK(BM_TaxDocumentRawPdf)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FirmListingPdf(benchmark::State& state) {
    writeWithEngine(state, firmListing());
}
BENCHMARK(BM_FirmListingPdf)->Unit(benchmark::kMillisecond);

void BM_FirmListingRawPdf(benchmark::State& state) {
    writeRaw(state, firmListing());
}
BENCHMARK(BM_FirmListingRawPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return korvana::bench::runWidgetBenchmarks(argc, argv);
}
