/*
 * Paints A4 pages with known marks and turns one page of a PDF file into a grey image. Page size
 * and marks share one unit, twips, so the painter must arrive already scaled to it. Painting a
 * page also feeds the test's record and hook.
 */
#include "stub_pages.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <memory>

namespace korvana::test {

QSizeF StubPages::pageSizeTwips() const {
    const QSizeF a4(11906, 16838);
    return landscape_ ? a4.transposed() : a4;
}

void StubPages::paintPage(int page, QPainter& painter) const {
    // Only a painter on a QPrinter adds to the record; painting on an image or a widget leaves it
    // alone.
    if (dynamic_cast<QPrinter*>(painter.device()))
        printed.push_back(page);
    if (onPaint)
        onPaint();
    const QSizeF size = pageSizeTwips();
    painter.setPen(QPen(Qt::black, 20));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(1440, 1440, size.width() - 2880, size.height() - 2880));
    painter.fillRect(QRectF(2000, 5000, 3000, 1500), Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(24);
    painter.setFont(font);
    painter.drawText(QRectF(2000, 2000, 8000, 1200), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Strana %1").arg(page));
}

QImage renderPdfPage(const QString& path, int page, double dpi) {
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_file(path.toStdString()));
    // poppler counts pages from 0, so page 1 becomes index 0; an unreadable file or a page out of
    // range gives a null image.
    if (!document || page < 1 || page > document->pages())
        return {};
    std::unique_ptr<poppler::page> pdfPage(document->create_page(page - 1));
    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing |
                              poppler::page_renderer::text_antialiasing);
    renderer.set_image_format(poppler::image::format_argb32);
    const poppler::image image = renderer.render_page(pdfPage.get(), dpi, dpi);
    // The view borrows poppler's pixels, which die with image; converting to another format makes
    // the copy that outlives this function.
    const QImage view(reinterpret_cast<const uchar*>(image.const_data()), image.width(),
                      image.height(), image.bytes_per_row(), QImage::Format_ARGB32);
    return view.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace korvana::test
