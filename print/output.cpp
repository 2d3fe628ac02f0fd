#include "print/output.h"

#include "core/product.h"
#include "print/page_source.h"
#include "print/pdf_attachment.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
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
                       source.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Point);
}

void paintPage(const PageSource& source, int page, QPainter& painter, const QPaintDevice& device) {
    painter.save();
    painter.scale(device.logicalDpiX() / double(twipsPerInch),
                  device.logicalDpiY() / double(twipsPerInch));
    source.paintPage(page, painter);
    painter.restore();
}

} // namespace output

namespace {

// Paints pages `first` to `last` on `device`, one sheet each. False when the painter could not
// start or finish.
bool paintPages(const PageSource& source, QPagedPaintDevice& device, int first, int last) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        output::paintPage(source, page, painter, device);
    }
    return painter.end();
}

} // namespace

bool writePdf(const PageSource& source, QIODevice& device, const QString& title,
              const PdfAttachment* attachment) {
    // With an attachment the PDF is made in memory first: two keys of it are added afterwards.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (attachment)
        buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(attachment ? static_cast<QIODevice*>(&buffer) : &device);
        writer.setResolution(output::twipsPerInch);
        writer.setPageLayout(output::pageLayout(source));
        writer.setCreator(product::name());
        writer.setTitle(title);
        if (attachment)
            writer.addFileAttachment(attachment->fileName, attachment->data, attachment->mimeType);
        if (!paintPages(source, writer, 1, source.pageCount()))
            return false;
    }
    if (!attachment)
        return true;
    const std::optional<QByteArray> marked = markAlternativeForm(bytes, *attachment);
    return marked && device.write(*marked) == marked->size();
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
    return paintPages(source, printer, first, last);
}

} // namespace korvana
