/*
 * Copies what a document model would draw into plain lists, then replays them through QPainter
 * onto a PDF writer. The constructor does all the reading of the model, so a timing of the write
 * alone holds no model or layout work. Text and shapes are kept per page, and fonts are shared
 * between pages by index.
 */
#pragma once

// The floor of a PDF write: a raw QPdfWriter loop drawing the strings of a document model at the
// same baselines in the same fonts, and its pictures (a QR code) as the same filled shapes, and
// nothing else. No engine on QPdfWriter can beat it.

#include "print/document.h"
#include "print/text_layout.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <variant>
#include <vector>

namespace korvana::bench {

class RawPdf {
public:
    explicit RawPdf(const Document& doc)
        : landscape_(doc.landscape()), pages_(static_cast<std::size_t>(doc.pageCount())),
          shapes_(pages_.size()) {
        std::vector<FontState> fontStates;
        for (int page = 1; page <= doc.pageCount(); ++page) {
            for (const PageItem& item : doc.items(page))
                if (const auto* shape = std::get_if<ShapeItem>(&item))
                    shapes_[static_cast<std::size_t>(page - 1)].push_back(shape->path);
            for (const TextItem& item : doc.texts(page)) {
                // A linear search gives each distinct font state one QFont. Both lists grow
                // together, so a position in one is valid in the other.
                auto found = std::find(fontStates.begin(), fontStates.end(), item.font);
                if (found == fontStates.end()) {
                    fontStates.push_back(item.font);
                    fonts_.push_back(makeFont(item.font));
                    // Growing the vector may move its elements, so the iterator is taken again
                    // before the index is worked out from it.
                    found = std::prev(fontStates.end());
                }
                for (const TextLine& line : item.lines)
                    pages_[static_cast<std::size_t>(page - 1)].push_back(
                        {static_cast<int>(found - fontStates.begin()), line.origin, line.text});
            }
        }
    }

    // Const and repeatable: each call builds its own writer and leaves the lists as they were.
    void write(QIODevice& out) const {
        QPdfWriter writer(&out);
        writer.setResolution(1440);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4),
                        landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait, {}));
        QPainter painter(&writer);
        for (std::size_t page = 0; page < pages_.size(); ++page) {
            // The writer starts with its first page open, so a new one is begun only between
            // pages.
            if (page > 0)
                writer.newPage();
            for (const Run& run : pages_[page]) {
                painter.setFont(fonts_[static_cast<std::size_t>(run.font)]);
                painter.drawText(run.origin, run.text);
            }
            for (const QPainterPath& shape : shapes_[page])
                painter.fillPath(shape, Qt::black);
        }
        painter.end();
    }

private:
    struct Run {
        int font;
        QPointF origin;
        QString text;
    };
    bool landscape_;
    std::vector<QFont> fonts_;
    // Must stay declared before the shapes, whose initialiser takes its size from this vector.
    std::vector<std::vector<Run>> pages_;
    std::vector<std::vector<QPainterPath>> shapes_;
};

} // namespace korvana::bench
