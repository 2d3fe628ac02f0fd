#pragma once

#include "print/page_items.h"

#include <QRectF>
#include <QString>

#include <limits>
#include <optional>

namespace korvana {

class Document;

// The texts of one block of a page (the supplier's block, the customer's frame), each on the row
// the layout gives it. A text that fits keeps its place exactly; one that needs more lines
// pushes the rows under it down by as much, and the block grows with it, as a table pushes what
// follows it. While the block is open its room is the document's room, so no text leaves it.
class FlowBlock {
public:
    FlowBlock(Document& doc, const QRectF& room);

    // Draws `text` with the document's font and alignment at (x, y) of the layout, moved down by
    // what the rows above have grown; width or height nothing: the text's own size plus 200
    // twips. `from` and `to` narrow the room for this text alone (a value right of its label).
    // Returns the box as drawn.
    QRectF text(const QString& text, double x, double y, std::optional<double> width,
                std::optional<double> height, Fit fit,
                double from = -std::numeric_limits<double>::infinity(),
                double to = std::numeric_limits<double>::infinity());

    // How far the rows drawn so far, and with them the block's bottom, have moved down.
    double growth() const { return shift_ + rowGrowth_; }

    // Ends the block: its room grows by growth(), which it returns, and the page is the room
    // again.
    double finish();

private:
    Document& doc_;
    QRectF room_;
    double rowY_ = -std::numeric_limits<double>::infinity();
    double shift_ = 0;
    double rowGrowth_ = 0;
};

} // namespace korvana
