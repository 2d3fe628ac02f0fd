/*
 * Reads a PDF through poppler into plain Qt values, converting points to millimetres on the way,
 * so the result stays usable after the poppler objects are gone. The lookups then scan the word
 * list in the order poppler gave it.
 */
#include "support/pdf_text.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <QStringList>

#include <memory>

namespace {

QString toQString(const poppler::ustring& text) {
    const poppler::byte_array utf8 = text.to_utf8();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A point is 1/72 inch, so a width of 595 points becomes about 209.9 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

} // namespace

QString PdfText::pageText(int page) const {
    QStringList parts;
    for (const PdfWord& word : words)
        if (word.page == page)
            parts.append(word.text);
    return parts.join(u' ');
}

// Returns the first exact match on any page, or null. The pointer leads into `words` and is
// invalid once that vector changes or is destroyed.
const PdfWord* PdfText::find(const QString& text) const {
    for (const PdfWord& word : words)
        if (word.text == text)
            return &word;
    return nullptr;
}

PdfText readPdf(const QString& path) {
    PdfText result;
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path.toStdString()));
    // A file that cannot be loaded gives a page count of 0 and no words.
    if (!doc)
        return result;
    result.pageCount = doc->pages();
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        const poppler::rectf paper = page->page_rect();
        result.pageSizesMm.emplace_back(paper.width() * kMmPerPoint, paper.height() * kMmPerPoint);
        for (const poppler::text_box& box : page->text_list()) {
            const poppler::rectf r = box.bbox();
            result.words.push_back({i + 1, toQString(box.text()),
                                    QRectF(r.x() * kMmPerPoint, r.y() * kMmPerPoint,
                                           r.width() * kMmPerPoint, r.height() * kMmPerPoint)});
        }
    }
    return result;
}
