// A 50-page firm listing: building the document model (cells set, tables laid out, footers),
// paginating its rows, and writing it as PDF, against a raw QPdfWriter loop that draws the same
// strings at the same positions: the floor no engine on QPdfWriter can beat.

#include "raw_pdf.h"

#include "print/document.h"
#include "print/output.h"
#include "print/pagination.h"
#include "print/text_layout.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace korvana;

namespace {

// 37 rows of 1.2 lines at 10 pt fit a landscape page under the caption: 1840 rows, 50 pages.
constexpr int kRows = 1840;

// Columns count from 1, as in the table, so the index is shifted by one and a column outside 1 to
// 7 would read past the array. Only column 1 uses the row: row 5 gives "Stavebniny Novák s.r.o. 5"
// there and "602 00" in column 3.
QString cellText(int row, int column) {
    static const char* const samples[] = {"Stavebniny Novák s.r.o.",
                                          "Husova 1234/56",
                                          "602 00",
                                          "Brno-město",
                                          "12345678",
                                          "CZ12345678",
                                          "+420 543 210 987"};
    return column == 1 ? QStringLiteral("%1 %2").arg(QString::fromUtf8(samples[0])).arg(row)
                       : QString::fromUtf8(samples[column - 1]);
}

// Works in two passes: the body is laid out between startDoc and endDoc, then each finished page
// is reopened as an overlay for its footer, since "Strana 1 / 50" needs the final page count.
void buildListing(Document& doc) {
    doc.setOrientation(Orientation::Landscape);
    doc.startDoc();
    doc.setBold(true);
    doc.setAlignment(Align::CenterTop);
    doc.paragraph(QStringLiteral("F I R M Y\r\n\r\n"));
    doc.setBold(false);
    doc.setFontSize(8);
    doc.setItalic(true);
    doc.startTable();
    doc.setFontSize(10);
    doc.setTableBorder(TableBorder::AllLines);
    // Widths and captions pair up by position; the seven columns must agree with the loops below
    // and with the samples in cellText.
    doc.addTable(QStringLiteral("3900|2200|700|2200|1800|1800|1800"),
                 QStringLiteral("Firma|Ulice|PSČ|Okres|IČO|DIČ|Tel1"), QColor(255, 255, 0));
    doc.setTableRowCount(kRows);
    // Measured while the 10 pt font is still set. Taken after the change to 8 pt below, the rows
    // would come out lower and the page count would change.
    doc.setRowHeight(kAll, 1.2 * doc.textHeight(QStringLiteral("Test")));
    // Row 0 is the caption row; the data rows run from 1 to kRows.
    doc.setCellBold(0, kAll, true);
    doc.setFontSize(8);
    doc.setItalic(true);
    for (int column = 1; column <= 7; ++column)
        doc.setCellAlign(kAll, column, Align::LeftMiddle);
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= 7; ++column)
            doc.setCellText(row, column, cellText(row, column));
    doc.endTable();
    doc.endDoc();
    const int pages = doc.pageCount();
    for (int page = 1; page <= pages; ++page) {
        doc.startOverlay(page);
        doc.setAlignment(Align::CenterMiddle);
        doc.setFontSize(6);
        doc.setItalic(true);
        const QString text = QStringLiteral("Strana  %1 / %2").arg(page).arg(pages);
        // Measured only after the footer's size and italics are set, as the box is sized and
        // placed from these figures.
        const double tw = doc.textWidth(text), th = doc.textHeight(text);
        doc.textBox(text, doc.pageWidth() / 2 - tw / 2,
                    doc.pageHeight() - doc.margins().bottom + th, tw + 20, th + 20);
        doc.endOverlay();
    }
}

// Built on the first call and shared by the benchmarks from then on. It is never deleted, so no
// destructor runs after the application object in main is gone.
const Document& listing() {
    static Document* doc = [] {
        auto* built = new Document;
        buildListing(*built);
        return built;
    }();
    return *doc;
}

void BM_BuildModel(benchmark::State& state) {
    for (auto _ : state) {
        Document doc;
        buildListing(doc);
        benchmark::DoNotOptimize(doc.pageCount());
    }
    state.counters["pages"] = listing().pageCount();
}
BENCHMARK(BM_BuildModel)->Unit(benchmark::kMillisecond);

void BM_Paginate(benchmark::State& state) {
    // Every seventh row from index 0 is taller: 263 rows of 420 and 1577 of 264.
    std::vector<double> heights(kRows, 264);
    for (std::size_t i = 0; i < heights.size(); i += 7)
        heights[i] = 420; // some wrapped rows
    for (auto _ : state)
        benchmark::DoNotOptimize(paginateRows(heights, 264.0, true, {1000, 720, 11186}));
}
BENCHMARK(BM_Paginate)->Unit(benchmark::kMicrosecond);

void BM_WritePdf(benchmark::State& state) {
    // Fetched before the loop, so a first-time build of the model is not timed.
    const Document& doc = listing();
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        writePdf(doc, out);
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);

// The floor: QPdfWriter and drawText alone, strings and baselines taken from the model.
void BM_RawPdfFloor(benchmark::State& state) {
    // The strings and baselines are gathered here, outside the timing; the loop times the drawing
    // and writing alone.
    const bench::RawPdf raw(listing());
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        raw.write(out);
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_RawPdfFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
