#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

// The words of a written PDF as poppler reads them back: text, page and box in millimetres from
// the page's top-left corner.
struct PdfWord {
    int page = 0; // 1-based
    QString text;
    QRectF mm;
};

struct PdfText {
    int pageCount = 0;
    std::vector<QSizeF> pageSizesMm; // per page, in millimetres
    std::vector<PdfWord> words;
    // The words of one page joined by blanks, in reading order.
    QString pageText(int page) const;
    const PdfWord* find(const QString& text) const;
};

PdfText readPdf(const QString& path);
