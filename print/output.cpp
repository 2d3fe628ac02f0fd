#include "print/output.h"

#include "core/product.h"
#include "print/page_source.h"

#include <QFile>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace korvana {
namespace output {

QPageLayout pageLayout(const PageSource& source) {
    // QPageSize wants the portrait size; the orientation turns it.
    const QSizeF twips = source.pageSizeTwips();
    const QSizeF portraitPoints(std::min(twips.width(), twips.height()) / 20.0,
                                std::max(twips.width(), twips.height()) / 20.0);
    return QPageLayout(QPageSize(portraitPoints, QPageSize::Point),
                       source.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point);
}

void paintPage(const PageSource& source, int page, QPainter& painter, const QPaintDevice& device) {
    painter.save();
    painter.scale(device.logicalDpiX() / double(twipsPerInch), device.logicalDpiY() / double(twipsPerInch));
    source.paintPage(page, painter);
    painter.restore();
}

} // namespace output

bool writePdf(const PageSource& source, QIODevice& device, const QString& title) {
    QPdfWriter writer(&device);
    writer.setResolution(output::twipsPerInch);
    writer.setPageLayout(output::pageLayout(source));
    writer.setCreator(product::name());
    writer.setTitle(title);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 1; page <= source.pageCount(); ++page) {
        if (page > 1)
            writer.newPage();
        output::paintPage(source, page, painter, writer);
    }
    return painter.end();
}

bool writePdf(const PageSource& source, const QString& path, const QString& title) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = writePdf(source, file, title);
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool printPages(const PageSource& source, QPrinter& printer, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, source.pageCount());
    printer.setFullPage(true);
    printer.setPageLayout(output::pageLayout(source));
    // Fonts in points then come out at the size the preview and the PDF show.
    printer.setResolution(output::twipsPerInch);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        output::paintPage(source, page, painter, printer);
    }
    return painter.end();
}

} // namespace korvana
