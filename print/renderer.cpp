#include "print/renderer.h"

#include "print/page_source.h"
#include "print/text_layout.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace korvana {

namespace {

struct ItemPainter {
    QPainter& painter;
    double dpi;
    double devicePixelsPerTwip;
    // Table cells mostly share one font: building a QFont per cell would cost more than its text.
    bool fontSet = false;
    FontState font;

    // A line never gets thinner than one device pixel, so a 1-twip frame still shows when the
    // page is scaled down in the preview; width 0 is that thinnest line everywhere.
    QPen penOf(double width) const {
        QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (width * devicePixelsPerTwip < 1) {
            pen.setWidth(0);
            pen.setCosmetic(true);
        }
        return pen;
    }

    void operator()(const TextItem& item) {
        if (!fontSet || font != item.font) {
            painter.setFont(makeFont(item.font, dpi));
            font = item.font;
            fontSet = true;
        }
        painter.setPen(Qt::black);
        for (const TextLine& line : item.lines)
            if (!line.text.isEmpty())
                painter.drawText(line.origin, line.text);
    }
    void operator()(const LineItem& item) const {
        painter.setPen(penOf(item.penWidth));
        painter.drawLine(item.line);
    }
    void operator()(const RectItem& item) const {
        painter.setPen(penOf(item.penWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
    }
    void operator()(const FillItem& item) const {
        painter.fillRect(item.rect, item.color);
    }
};

QPageLayout pageLayoutOf(const PageSource& source) {
    const QSizeF twips = source.pageSizeTwips();
    const QSizeF portraitPoints(std::min(twips.width(), twips.height()) / kTwipsPerPoint,
                                std::max(twips.width(), twips.height()) / kTwipsPerPoint);
    // Fuzzy matching names the A4 sheet as A4, which printers and viewers expect.
    return QPageLayout(QPageSize(portraitPoints, QPageSize::Point),
                       source.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

} // namespace

void paintItems(const PageItems& items, QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QTransform toDevice = painter.deviceTransform();
    ItemPainter paint{painter, static_cast<double>(painter.device()->logicalDpiY()),
                      std::sqrt(std::abs(toDevice.determinant())), false, {}};
    for (const PageItem& item : items)
        std::visit(paint, item);
    painter.restore();
}

bool writePdf(const PageSource& source, QIODevice& out) {
    QPdfWriter writer(&out);
    writer.setCreator(QStringLiteral("Korvana"));
    writer.setResolution(static_cast<int>(kTwipsPerInch));
    writer.setPageLayout(pageLayoutOf(source));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 1; page <= source.pageCount(); ++page) {
        if (page > 1 && !writer.newPage())
            return false;
        source.paintPage(page, painter);
    }
    return painter.end();
}

bool writePdf(const PageSource& source, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = writePdf(source, file);
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool printPages(const PageSource& source, QPrinter& printer, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, source.pageCount());
    if (first > last)
        return false;
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(source));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Printer pixels to twips; the full-page origin is the sheet's corner.
    const double scale = printer.resolution() / kTwipsPerInch;
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage())
            return false;
        painter.save();
        painter.scale(scale, scale);
        source.paintPage(page, painter);
        painter.restore();
    }
    return painter.end();
}

} // namespace korvana
