#include "print/firm_listing.h"

#include "print/document.h"
#include "print/printed_document.h"
#include "store/session.h"

#include "store/collation.h"
#include "store/czech_order.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>

namespace korvana {
namespace {

// Rows handled between two reports to the progress.
constexpr int kRowBlock = 1024;

} // namespace

std::unique_ptr<Document> buildFirmListing(const std::vector<FirmRow>& firms,
                                           const QDateTime& builtAt, const Progress& progress) {
    auto doc = std::make_unique<Document>();
    doc->setOrientation(Orientation::Landscape);
    doc->startDoc();

    doc->setBold(true);
    doc->setAlignment(Align::CenterTop);
    doc->paragraph(QStringLiteral("F I R M Y\r\n\r\n"));
    doc->setBold(false);

    doc->setFontSize(8);
    doc->setItalic(true);
    doc->startTable();
    doc->setFontSize(10);
    doc->setTableBorder(TableBorder::AllLines);
    doc->addTable(QStringLiteral("3900|2200|700|2200|1800|1800|1800"),
                  QStringLiteral("Firma|Ulice|PSČ|Okres|IČO|DIČ|Tel1"), QColor(255, 255, 0));
    // The rows are made a block at a time: a hundred thousand of them take longer than the
    // window may wait.
    const int count = static_cast<int>(firms.size());
    for (int made = 0; made < count;) {
        made = std::min(count, made + kRowBlock);
        doc->setTableRowCount(made);
        if (progress && !progress(0, 1))
            return nullptr;
    }
    doc->setRowHeight(kAll, 1.2 * doc->textHeight(QStringLiteral("Test")));
    doc->setRepeatCaption(true);
    doc->setFontSize(8);
    doc->setItalic(true);
    for (int column = 1; column <= 7; ++column)
        doc->setCellAlign(kAll, column, Align::LeftMiddle);
    int row = 1;
    for (const FirmRow& f : firms) {
        const QString cells[] = {f.Firma, f.Ulice, f.PSC, f.Okres, f.ICO, f.DIC, f.Tel1};
        for (int column = 1; column <= 7; ++column)
            doc->setCellText(row, column, cells[column - 1]);
        if (progress && row % kRowBlock == 0 && !progress(0, 1))
            return nullptr;
        ++row;
    }
    // Postcodes, numbers and telephones stay whole, taking their width from the names, which
    // wrap at blanks.
    for (int column : {3, 5, 6, 7})
        doc->setColumnFit(column, Fit::Shrink);
    doc->setGivingColumn(1);
    if (!doc->endTable(progress))
        return nullptr;
    doc->endDoc();
    if (!drawPageFooters(*doc, builtAt, progress))
        return nullptr;
    return doc;
}

std::optional<std::vector<FirmRow>> readFirmsInCzechOrder(Database& db, const Progress& progress) {
    constexpr int kStep = 1'000;
    const FirmStore store(db);
    std::vector<FirmRow> firms;
    std::vector<QByteArray> keys; // the order points into them
    // Each step's rows are ordered as they come; the runs are merged afterwards, a merge a step.
    CzechOrder order;
    std::int64_t after = 0;
    for (;;) {
        std::vector<std::pair<std::int64_t, FirmRow>> rows = store.directoryRowsAfter(after, kStep);
        if (rows.empty())
            break;
        for (auto& row : rows) {
            keys.push_back(czechSortKey(row.second.Firma));
            order.add(keys.back());
            firms.push_back(std::move(row.second));
        }
        after = rows.back().first;
        order.endBlock();
        if (progress && !progress(std::int64_t(firms.size()), 0))
            return std::nullopt;
    }
    while (!order.sorted()) {
        const std::size_t merged = order.mergeNext();
        if (progress && !progress(std::int64_t(merged), std::int64_t(order.size())))
            return std::nullopt;
    }
    std::vector<FirmRow> sorted;
    sorted.reserve(firms.size());
    for (std::size_t place = 0; place < order.size(); ++place) {
        sorted.push_back(std::move(firms[order.indexAt(place)]));
        if (progress && sorted.size() % kRowBlock == 0 &&
            !progress(std::int64_t(sorted.size()), std::int64_t(order.size())))
            return std::nullopt;
    }
    return sorted;
}

namespace {

// Frees the pages of a laid-out document a few at a time, each on its own turn of the event loop:
// the thousands of pages of a long listing take longer to free than the window may wait.
void releaseInSteps(std::shared_ptr<Document> doc) {
    if (doc->dropLastPages(64))
        QTimer::singleShot(0, [doc = std::move(doc)]() mutable { releaseInSteps(std::move(doc)); });
}

// The listing of a hundred thousand firms takes seconds: a progress dialog with "Storno" shows
// when it takes longer than a moment, and the window is redrawn about every 50 ms.
class ListingProgress {
public:
    explicit ListingProgress(QWidget* parent)
        : dialog_(QStringLiteral("Připravuje se výpis firem..."), QStringLiteral("Storno"), 0,
                  kPhases * kScale, parent) {
        dialog_.setWindowTitle(QStringLiteral("Výpis firem"));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(400);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);
        sinceEvents_.start();
    }
    // The progress of phase `phase` (0 reading, 1 laying out).
    Progress phase(int phase) {
        return [this, phase](std::int64_t done, std::int64_t total) {
            if (sinceEvents_.elapsed() < kEventsMs)
                return !dialog_.wasCanceled();
            const double part = total > 0 ? double(done) / double(total) : 0.5;
            // A modal progress dialog lets the events run as its value is set.
            // The steps of a phase count apart, so the bar never moves back.
            dialog_.setValue(
                std::max(dialog_.value(), int((phase + std::min(part, 1.0)) * kScale)));
            QCoreApplication::processEvents();
            sinceEvents_.restart();
            return !dialog_.wasCanceled();
        };
    }

private:
    // The window gets its events this often at least, give or take one step of the work.
    static constexpr int kEventsMs = 40;
    static constexpr int kPhases = 2;
    static constexpr int kScale = 1000;
    QProgressDialog dialog_;
    QElapsedTimer sinceEvents_;
};

} // namespace

void VypisFirem(Session& session, Prompts& prompts, const QString& selectedFirm, QWidget* parent) {
    if (selectedFirm.isEmpty())
        return;
    QCoreApplication::processEvents();
    std::unique_ptr<Document> doc;
    {
        ListingProgress busy(parent);
        std::optional<std::vector<FirmRow>> firms =
            readFirmsInCzechOrder(session.database(), busy.phase(0));
        if (!firms)
            return;
        doc = buildFirmListing(*firms, QDateTime::currentDateTime(), busy.phase(1));
        if (!doc)
            return;
        // The firms are freed a block at a time too, the dialog still up.
        const Progress freeing = busy.phase(1);
        bool goOn = true;
        while (!firms->empty()) {
            firms->resize(firms->size() - std::min(firms->size(), std::size_t(kRowBlock)));
            goOn = freeing(1, 1) && goOn;
        }
        if (!goOn) {
            releaseInSteps(std::move(doc));
            return;
        }
    }
    // The window is drawn again without the dialog before the preview is laid out.
    QCoreApplication::processEvents();
    showPreview(*doc, QStringLiteral("Výpis firem..."), prompts, session.paths(), parent);
    releaseInSteps(std::move(doc));
}

} // namespace korvana
