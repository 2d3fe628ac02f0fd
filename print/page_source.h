#pragma once

#include <QSizeF>
#include <QString>

class QPainter;

namespace korvana {

// A finished document as the preview, the printer and the PDF writer see it: a number of pages,
// each painted on any QPainter. Coordinates are twips from the page's top-left corner; the
// painter is set up by the caller so that one unit is one twip.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    // Page size in twips (width, height), orientation applied.
    virtual QSizeF pageSizeTwips() const = 0;
    virtual bool landscape() const = 0;
    // Paints page `page` (1-based).
    virtual void paintPage(int page, QPainter& painter) const = 0;
};

} // namespace korvana
