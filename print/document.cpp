/*
 * Builds a printable document as a list of pages, each a list of placed items that paintPage later
 * draws. Drawing calls measure text with the shared metrics and the current font, then add items
 * to the page chosen by target(): the last one, or the page an overlay has opened. Paragraphs and
 * tables move the current position and add pages as they need them, until endDoc stops new pages.
 * A table is collected between startTable and endTable and becomes items only at the end.
 */
#include "print/document.h"

#include "print/renderer.h"
#include "print/text_layout.h"

#include <algorithm>
#include <limits>

namespace korvana {

Document::Document() : metrics_(std::make_unique<TextMetrics>()) {
    startDoc();
}

// Defined here, where TextMetrics is a complete type, as its unique_ptr needs in order to delete
// it.
Document::~Document() = default;

double Document::pageWidth() const {
    return orientation_ == Orientation::Portrait ? kA4Width : kA4Height;
}

double Document::pageHeight() const {
    return orientation_ == Orientation::Portrait ? kA4Height : kA4Width;
}

// Margins and orientation are kept from before; the position and the room are worked out from
// them, so they have to be set before this call to count here.
void Document::startDoc() {
    // One empty page exists from the start, because target() takes the last page.
    pages_.assign(1, {});
    ended_ = false;
    overlay_.reset();
    table_.reset();
    currentX_ = margins_.left;
    currentY_ = margins_.top;
    font_ = {};
    align_ = Align::LeftTop;
    penWidth_ = 0;
    room_ = QRectF(0, 0, pageWidth(), pageHeight());
}

void Document::endDoc() {
    ended_ = true;
    overlay_.reset();
    // The room is the whole sheet, margins included.
    room_ = QRectF(0, 0, pageWidth(), pageHeight());
}

void Document::newPage() {
    if (ended_)
        return;
    pages_.emplace_back();
    currentX_ = margins_.left;
    currentY_ = margins_.top;
}

PageItems& Document::target() {
    // Overlay pages are numbered from 1, the vector from 0.
    return overlay_ ? pages_[*overlay_ - 1] : pages_.back();
}

double Document::textWidth(const QString& text) const {
    return metrics_->width(text, font_);
}

double Document::textHeight(const QString& text) const {
    return metrics_->height(text, font_);
}

void Document::textBox(const QString& text, double left, double top, double width, double height) {
    if (text.isEmpty())
        return;
    // A box without width has nothing to wrap to: its lines stay whole.
    QStringList lines = width > 0 ? metrics_->wrap(text, font_, width) : splitLines(text);
    TextItem item =
        metrics_->place(text, std::move(lines), QRectF(left, top, width, height), font_, align_);
    // The room travels with the item, so that growRoom can later find the texts placed in it.
    item.room = room_;
    target().push_back(std::move(item));
}

// Moves the bottom of the current room and of the texts already placed in it. Only the target page
// is searched, and a text belongs when its room ends at exactly the old bottom and lies inside the
// old room.
void Document::growRoom(double by) {
    const QRectF old = room_;
    room_.setBottom(room_.bottom() + by);
    // The texts of the room, and those of parts of it (a value right of its label).
    for (PageItem& item : target())
        if (auto* text = std::get_if<TextItem>(&item);
            text && text->room.bottom() == old.bottom() && old.contains(text->room))
            text->room.setBottom(room_.bottom());
}

// Places text that may not fit its box: the box is widened within the room first, then the font is
// made smaller where needed, and last the text is wrapped and the box made taller. Returns the box
// really used, so a caller can place what follows below it; empty text adds nothing and returns
// the box as given.
QRectF Document::fitText(const QString& text, double left, double top, double width, double height,
                         Fit fit) {
    QRectF box(left, top, width, height);
    if (text.isEmpty())
        return box;
    // The text's own extent along the box, by its alignment.
    const double need = metrics_->width(text, font_);
    const double textLeft = isRight(align_)    ? box.right() - need
                            : isCenter(align_) ? box.center().x() - need / 2
                                               : left;
    // Text that fits both its box and the room takes the plain path; the 0.01 absorbs rounding in
    // the measured width.
    if (need <= width + 0.01 && textLeft >= room_.left() && textLeft + need <= room_.right()) {
        textBox(text, left, top, width, height);
        return box;
    }
    // Wider first: the room is there to be used before the text gets smaller or taller.
    if (isRight(align_)) {
        // The right edge stays and the left one moves out. With a box from 4000 to 5000, a need of
        // 1500 and a room starting at 0, the left edge goes to 3500.
        box.setLeft(std::max(room_.left(), std::min(box.left(), box.right() - need)));
        box.setRight(std::min(box.right(), room_.right()));
    } else if (isCenter(align_)) {
        // The box grows evenly on both sides, so the nearer room edge limits it. In a room from 0
        // to 10000, a centre at 2000 and a need of 5000 give a half of 2000, a box from 0 to 4000.
        const double half =
            std::min(std::max(box.width(), need), 2 * std::min(box.center().x() - room_.left(),
                                                               room_.right() - box.center().x())) /
            2;
        const double centre = box.center().x();
        box.setLeft(centre - half);
        box.setRight(centre + half);
    } else {
        box.setLeft(std::max(box.left(), room_.left()));
        box.setRight(std::min(room_.right(), std::max(box.right(), box.left() + need)));
    }
    const double available = box.width();
    FontState shown = font_;
    // This pass is for Fit::Shrink only; the next one runs for either result that is still too
    // wide, and starts from the font reached so far.
    if (fit == Fit::Shrink)
        shown = metrics_->shrunk(text, font_, available, false);
    if (metrics_->width(text, shown) > available + 0.01)
        shown = metrics_->shrunk(text, shown, available, true);
    const QStringList lines = metrics_->wrap(text, shown, available);
    // The box keeps what it had around its lines (200 twips, or what a fixed box leaves).
    const double around =
        std::max(0.0, height - splitLines(text).size() * metrics_->lineSpacing(font_));
    // With a height of 440 and one line of 240, around is 200; two lines of 200 then need 600. The
    // box never gets lower than asked.
    box.setHeight(std::max(height, lines.size() * metrics_->lineSpacing(shown) + around));
    TextItem item = metrics_->place(text, lines, box, shown, align_);
    item.room = room_;
    target().push_back(std::move(item));
    return box;
}

void Document::paragraph(const QString& text) {
    QString body = text;
    // One closing line break ends the paragraph and does not add a blank line; further ones stay
    // in the text.
    if (body.endsWith(u"\r\n"))
        body.chop(2);
    else if (body.endsWith(u'\r') || body.endsWith(u'\n'))
        body.chop(1);
    const double spacing = metrics_->lineSpacing(font_);
    const double bottom = pageHeight() - margins_.bottom;
    // Only the horizontal part of the alignment means anything for a flowing paragraph.
    const Align lineAlign = isCenter(align_)  ? Align::CenterTop
                            : isRight(align_) ? Align::RightTop
                                              : Align::LeftTop;
    for (const QString& line : metrics_->wrap(body, font_, printableWidth())) {
        // The last condition keeps a line taller than the printable area from opening page after
        // page: at the top margin it is placed anyway.
        if (!ended_ && currentY_ + spacing > bottom && currentY_ > margins_.top) {
            pages_.emplace_back();
            currentY_ = margins_.top;
        }
        // An empty line adds no item but still takes its height below.
        if (!line.isEmpty()) {
            TextItem item = metrics_->place(
                line, {line}, QRectF(margins_.left, currentY_, printableWidth(), spacing), font_,
                lineAlign);
            item.room = room_;
            target().push_back(std::move(item));
        }
        currentY_ += spacing;
    }
    currentX_ = margins_.left;
}

void Document::line(double x1, double y1, double x2, double y2) {
    target().push_back(LineItem{QLineF(x1, y1, x2, y2), penWidth_});
}

void Document::rectangle(double left, double top, double right, double bottom) {
    // Normalized, so the corners may be given in any order.
    target().push_back(
        RectItem{QRectF(QPointF(left, top), QPointF(right, bottom)).normalized(), penWidth_});
}

void Document::shape(const QPainterPath& path) {
    target().push_back(ShapeItem{path});
}

void Document::startTable() {
    // Replaces a table that is still open. The table setters do nothing unless one is open.
    table_.emplace();
}

void Document::addTable(const QString& columnFormat, const QString& caption, const QColor& shade) {
    if (!table_)
        return;
    table_->define(columnFormat, caption, shade, font_);
    // The alignment is remembered now, so changing it while the cells are filled does not move the
    // table.
    tableAlign_ = align_;
}

void Document::setTableBorder(TableBorder border) {
    if (table_)
        table_->setBorder(border);
}

void Document::setRepeatCaption(bool repeat) {
    if (table_)
        table_->setRepeatCaption(repeat);
}

void Document::setTableRowCount(int rows) {
    if (table_)
        table_->setRowCount(rows, font_);
}

int Document::tableRowCount() const {
    return table_ ? table_->rowCount() : 0;
}

void Document::setRowHeight(int row, double twips) {
    if (table_)
        table_->setRowHeight(row, twips);
}

void Document::setCellText(int row, int column, const QString& text) {
    if (table_)
        table_->setText(row, column, text, font_);
}

void Document::setCellAlign(int row, int column, Align align) {
    if (table_)
        table_->setAlign(row, column, align);
}

void Document::setCellBold(int row, int column, bool bold) {
    if (table_)
        table_->setBold(row, column, bold);
}

void Document::setColumnFit(int column, Fit fit) {
    if (table_)
        table_->setColumnFit(column, fit);
}

void Document::setGivingColumn(int column) {
    if (table_)
        table_->setGivingColumn(column);
}

std::vector<double> Document::tableColumnWidths() const {
    return table_ ? balancedWidths(*table_, *metrics_) : std::vector<double>{};
}

// Lays the collected table out and adds it to the pages. Returns false when the layout gives no
// result or progress asks to stop; then no items are added and the position stays. The table is
// closed either way.
bool Document::endTable(const Progress& progress) {
    if (!table_)
        return true;
    double left = currentX_;
    // Right and centred tables are placed between the margins and ignore the current x.
    if (isRight(tableAlign_))
        left = pageWidth() - margins_.right - table_->width();
    else if (isCenter(tableAlign_))
        left = margins_.left + (printableWidth() - table_->width()) / 2;
    // A finished document gets no new pages: a table in an overlay stays on its page.
    const double bottom =
        ended_ ? std::numeric_limits<double>::infinity() : pageHeight() - margins_.bottom;
    std::optional<TableLayout> laidOut = layoutTable(
        *table_, {left, currentY_, margins_.top, bottom, penWidth_}, *metrics_, progress);
    // A table of a hundred thousand rows is freed a block at a time, telling the progress.
    for (int rows = table_->rowCount(); rows > 0;) {
        // 10000 rows go in three steps: 5904, 1808, 0.
        rows = std::max(0, rows - 4096);
        table_->setRowCount(rows, font_);
        // A stop is still honoured here, after the layout is done. The result is dropped, progress
        // is not asked again, and the remaining rows are still freed.
        if (laidOut && progress && !progress(1, 1))
            laidOut.reset();
    }
    table_.reset();
    if (!laidOut)
        return false;
    TableLayout& layout = *laidOut;

    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        if (i > 0) {
            // A page of its own: its items move over whole.
            pages_.push_back(std::move(layout.pages[i]));
            continue;
        }
        // The first part joins what is already on the current page, so the items before it must be
        // kept.
        PageItems& page = target();
        page.insert(page.end(), std::make_move_iterator(layout.pages[i].begin()),
                    std::make_move_iterator(layout.pages[i].end()));
    }
    currentY_ = layout.bottom;
    return true;
}

bool Document::dropLastPages(int count) {
    // The count is held between 0 and the number of pages: a negative one drops nothing, and 5 out
    // of 3 pages drops all 3 and returns false.
    pages_.resize(pages_.size() - std::min(pages_.size(), std::size_t(std::max(count, 0))));
    return !pages_.empty();
}

void Document::startOverlay(int page) {
    // A page number out of range leaves the target as it was, though the room is reset all the
    // same.
    if (page >= 1 && page <= pageCount())
        overlay_ = page;
    room_ = QRectF(0, 0, pageWidth(), pageHeight());
}

void Document::endOverlay() {
    overlay_.reset();
}

const PageItems& Document::items(int page) const {
    // Static, so the reference returned for a page that does not exist stays valid.
    static const PageItems none;
    return page >= 1 && page <= pageCount() ? pages_[page - 1] : none;
}

// Gives copies, so changing them does not touch the document.
std::vector<TextItem> Document::texts(int page) const {
    std::vector<TextItem> out;
    for (const PageItem& item : items(page))
        if (const auto* text = std::get_if<TextItem>(&item))
            out.push_back(*text);
    return out;
}

void Document::paintPage(int page, QPainter& painter) const {
    paintItems(items(page), painter);
}

} // namespace korvana
