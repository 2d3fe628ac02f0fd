/*
 * Lays texts out row by row, carrying each row's overflow into the offset of later rows. Calls
 * must go down the page: a smaller y counts as the current row.
 */
#include "print/flow_block.h"

#include "print/document.h"

#include <algorithm>

namespace korvana {

FlowBlock::FlowBlock(Document& doc, const QRectF& room) : doc_(doc), room_(room) {
    doc_.setRoom(room_);
}

QRectF FlowBlock::text(const QString& text, double x, double y, std::optional<double> width,
                       std::optional<double> height, Fit fit, double from, double to) {
    // Texts on one row of the layout move together; a new row takes what the last one grew.
    if (y > rowY_ + 0.5) {
        shift_ += rowGrowth_;
        rowGrowth_ = 0;
        rowY_ = y;
    }
    const double w = width ? *width : doc_.textWidth(text) + 200;
    const double h = height ? *height : doc_.textHeight(text) + 200;
    QRectF narrowed = room_;
    narrowed.setLeft(std::max(room_.left(), from));
    narrowed.setRight(std::min(room_.right(), to));
    doc_.setRoom(narrowed);
    const QRectF box = doc_.fitText(text, x, y + shift_, w, h, fit);
    doc_.setRoom(room_);
    // The row grows by its tallest overflow, not their sum: with overflows of 240 and 480, a next
    // row at y 1000 lands at 1480.
    rowGrowth_ = std::max(rowGrowth_, box.height() - h);
    return box;
}

double FlowBlock::finish() {
    // No later row will fold in the last row's growth, so it is added here.
    shift_ += rowGrowth_;
    rowGrowth_ = 0;
    doc_.growRoom(shift_);
    doc_.setRoom(QRectF(0, 0, doc_.pageWidth(), doc_.pageHeight()));
    return shift_;
}

} // namespace korvana
