#pragma once

#include "print/page_source.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace korvana::test {

// A document of `pages` A4 pages, each with a frame 1 inch inside the paper, a filled block and
// "Strana i" in 24 pt.
class StubPages final : public PageSource {
public:
    explicit StubPages(int pages, bool landscape = false) : pages_(pages), landscape_(landscape) {}

    int pageCount() const override { return pages_; }
    QSizeF pageSizeTwips() const override;
    bool landscape() const override { return landscape_; }
    void paintPage(int page, QPainter& painter) const override;

    // Pages painted on a QPrinter, in order.
    mutable std::vector<int> printed;
    // Runs at every painted page (a test looks at the prompts while the document is written).
    std::function<void()> onPaint;

private:
    int pages_;
    bool landscape_;
};

// Page `page` (1-based) of a PDF rendered at `dpi`, greyscale.
QImage renderPdfPage(const QString& path, int page, double dpi);

} // namespace korvana::test
