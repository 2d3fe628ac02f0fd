/*
 * Stamps a footer on each page of a finished document and opens the modal preview of one. The
 * footer text "i / N" needs the final page count, so the body must be complete before the footers
 * are drawn. The preview takes the document as const and adds no footer itself, so a caller that
 * wants them draws them first.
 */
#include "print/printed_document.h"

#include "core/dates.h"
#include "core/product.h"
#include "print/document.h"
#include "print/preview_window.h"

namespace korvana {

bool drawPageFooters(Document& doc, const QDateTime& builtAt, const Progress& progress) {
    const int count = doc.pageCount();
    const double pw = doc.pageWidth();
    const double ph = doc.pageHeight();
    const Margins& margins = doc.margins();
    const QString productLine = product::publisher() + QStringLiteral(" - ") + product::name();
    const QString moment = formatGeneralDateTime(builtAt);

    for (int page = 1; page <= count; ++page) {
        // Asked before startOverlay(), so a stop leaves no overlay open; pages already stamped
        // keep their footers. With fewer than 64 pages it is not asked.
        if (progress && page % 64 == 0 && !progress(page, count))
            return false;
        doc.startOverlay(page);
        doc.setAlignment(Align::LeftMiddle);
        doc.setItalic(false);
        doc.setFontSize(8);
        doc.setItalic(true);
        doc.setFontSize(6);
        // Each text in a box 20 twips larger than itself; x is given by where the text goes.
        const auto put = [&](const QString& text, Align align, auto x, double lineNo) {
            const double tw = doc.textWidth(text);
            const double th = doc.textHeight(text);
            doc.setAlignment(align);
            doc.textBox(text, x(tw), ph - margins.bottom + lineNo * th, tw + 20, th + 20);
        };
        const auto atRight = [&](double tw) { return pw - margins.right - tw; };
        put(productLine, Align::RightMiddle, atRight, 1);
        put(
            moment, Align::LeftMiddle, [&](double) { return margins.left; }, 1);
        put(
            QStringLiteral("Strana  %1 / %2").arg(page).arg(count), Align::CenterMiddle,
            [&](double tw) { return pw / 2 - tw / 2; }, 1);
        put(product::comments(), Align::RightMiddle, atRight, 2);
        doc.endOverlay();
    }
    return true;
}

void showPreview(const Document& doc, const QString& caption, Prompts& prompts, const Paths& paths,
                 QWidget* parent, const InvoicePreview* invoice) {
    PreviewWindow preview(doc, prompts, paths, parent);
    // Without an invoice the preview gets neither attachment nor export button. Both must be set
    // before exec(), which blocks until the window closes.
    if (invoice) {
        preview.setPdfAttachment(invoice->pdfAttachment);
        preview.addIsdocExport(invoice->exportIsdoc);
    }
    preview.updatePageIndicator();
    preview.setCaption(caption);
    preview.exec();
}

} // namespace korvana
