#pragma once

#include "print/page_items.h"
#include "print/page_source.h"
#include "print/table.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvana {

class TextMetrics;

enum class Orientation { Portrait, Landscape };

struct Margins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// A printed document: pages of text boxes, lines, rectangles and tables, built by a sequence of
// calls in the manner of a page-layout engine, then shown, printed or written as PDF through
// PageSource. Pure model: no widgets, no painting until paintPage().
//
// Units: twips (1/1440 inch) from the page's top-left corner; mm() converts millimetres.
// Paper: A4 (11906 × 16838 twips portrait; width and height swap in landscape).
// Defaults, after construction and after every startDoc(): portrait is kept as set; margins
// 720 twips (12.7 mm) on each side unless set (the firm listing's 254 mm table fits between
// them on landscape A4); the current position at the top-left margin corner; font 10 pt
// "Liberation Sans", not bold, italic or underlined; alignment left-top; pen width 0 (hairline).
//
// Typical use:
//     Document doc;
//     doc.setOrientation(Orientation::Portrait);
//     doc.setMargins({mm(10), mm(10), mm(10), mm(20)});
//     doc.startDoc();
//     doc.setFontSize(12); doc.setBold(true);
//     const QString title = QStringLiteral("DAŇOVÝ DOKLAD č. ") + formatInvoiceNumber(7);
//     doc.textBox(title, mm(10), mm(21), doc.textWidth(title) + 200, doc.textHeight(title) + 200);
//     ... tables ...
//     doc.endDoc();
//     for (int page = 1; page <= doc.pageCount(); ++page) {
//         doc.startOverlay(page); ... footer text boxes ...; doc.endOverlay();
//     }
//
// Pages: the document starts with one page; tables (and a paragraph running past the bottom
// margin) add pages as they flow, continuing at the top margin; newPage() adds one on request.
// After endDoc() the page count is final: drawing goes to the page opened by startOverlay(n),
// or to the last page without one.
//
// Everything drawn is kept as page items (print/page_items.h) that items(page) and texts(page)
// return, positions in twips, so a layout can be tested without rendering.
class Document final : public PageSource {
public:
    static constexpr double kA4Width = 11906;
    static constexpr double kA4Height = 16838;
    static constexpr double kDefaultMargin = 720;

    Document();
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // --- Page setup; set orientation and margins before startDoc().
    void setOrientation(Orientation orientation) { orientation_ = orientation; }
    Orientation orientation() const { return orientation_; }
    void setMargins(const Margins& margins) { margins_ = margins; }
    const Margins& margins() const { return margins_; }
    double pageWidth() const;
    double pageHeight() const;

    // Empties the document: one blank page, the current position at the top-left margin
    // corner, font, alignment and pen back to their defaults. Margins and orientation stay.
    void startDoc();
    // The page count is final; later drawing goes to overlays.
    void endDoc();
    bool ended() const { return ended_; }
    // Starts a new page and puts the current position at its top-left margin corner, e.g. to
    // keep rows that belong together off the foot of a page. Ignored after endDoc().
    void newPage();
    // The page drawing goes to now (1-based): the overlay page, or the last page.
    int currentPage() const { return overlay_ ? *overlay_ : pageCount(); }

    // --- Current position (twips). Tables start at currentY; left-aligned tables at currentX.
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    // --- Font and alignment, in force for the texts and table cells set after them.
    const FontState& font() const { return font_; }
    void setFont(const FontState& font) { font_ = font; }
    void setFontSize(double points) { font_.points = points; }
    void setBold(bool on) { font_.bold = on; }
    void setItalic(bool on) { font_.italic = on; }
    void setUnderline(bool on) { font_.underline = on; }
    Align alignment() const { return align_; }
    void setAlignment(Align align) { align_ = align; }

    // Width of the widest line and height of all lines (CR LF, CR or LF between lines; a
    // trailing break adds an empty line) in the current font, in twips.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;

    // Draws `text` in the box with the current font and alignment: no frame, no background,
    // wrapped at blanks when wider than the box (a box of width 0 keeps its lines whole), not
    // clipped. The current position is kept.
    void textBox(const QString& text, double left, double top, double width, double height);
    // The block the texts drawn from now on belong to (a header block, a frame): fitText keeps
    // them inside it, and the layout checks of the tests hold every text to its room. The page
    // after startDoc(), endDoc() and startOverlay(); table cells have their cell as room.
    void setRoom(const QRectF& room) { room_ = room; }
    const QRectF& room() const { return room_; }
    // Moves the room's bottom down by `by`, for the texts already drawn in it too: a block that
    // grew because a text in it needed more lines.
    void growRoom(double by);

    // Draws `text` as textBox() does when it fits its box and the room. Otherwise the box first
    // widens within the room, away from its aligned side (a right-aligned value grows to the
    // left), and then `fit` applies: Shrink keeps one line and makes the font smaller, Wrap
    // breaks at blanks and lets the box grow downwards. A word is never broken while it fits at
    // the smallest size. Returns the box as drawn; the current position is kept.
    QRectF fitText(const QString& text, double left, double top, double width, double height,
                   Fit fit);

    // Flows `text` from the current Y between the margins with the current alignment (left,
    // centre or right between the margins), wrapping at blanks and continuing on a new page
    // when a line would pass the bottom margin. A paragraph ends its last line itself, so one
    // trailing line break is dropped: "F I R M Y\r\n\r\n" is the title and one empty line.
    // Afterwards X is the left margin and Y is below the last line.
    void paragraph(const QString& text);

    // --- Drawing with the pen; neither call moves the current position.
    double penWidth() const { return penWidth_; }
    void setPenWidth(double twips) { penWidth_ = twips; }
    void line(double x1, double y1, double x2, double y2);
    // A hollow rectangle.
    void rectangle(double left, double top, double right, double bottom);
    // Fills `path` (twips) in black, without outline.
    void shape(const QPainterPath& path);

    // --- Tables, between startTable() and endTable().
    //   doc.startTable();
    //   doc.setTableBorder(TableBorder::AllLines);
    //   doc.addTable("3900|2200", "Firma|Ulice", QColor(255, 255, 0));
    //   doc.setTableRowCount(n);
    //   doc.setRowHeight(kAll, 1.2 * doc.textHeight("Test"));
    //   doc.setCellBold(0, kAll, true);
    //   doc.setCellAlign(kAll, 2, Align::LeftMiddle);
    //   doc.setCellText(1, 1, name);
    //   doc.endTable();
    // Rows count from 1, row 0 is the caption row, columns count from 1; kAll addresses every
    // row or column that exists at the call (caption row included). Each cell prints in the
    // font in force when its text was set (the caption cells: when addTable() was called), made
    // bold when its bold flag is set. Cell alignment is left-middle until set. A row is as high
    // as its tallest cell needs (its lines, wrapped to the column, plus 2 × kCellPaddingY) or
    // as its set row height, whichever is larger.
    // endTable() lays the table out: at currentY, horizontally by the alignment in force at
    // addTable() (left: at currentX; right: flush with the right margin; centre: centred
    // between the margins); a row that would pass the bottom margin moves to a new page at the
    // top margin (with the caption row first when setRepeatCaption(true)); borders are drawn
    // with the pen in force at endTable() around each page's part. Afterwards currentY is below
    // the last row, on the page where the table ended.
    void startTable();
    void addTable(const QString& columnFormat, const QString& caption, const QColor& shade = {});
    void setTableBorder(TableBorder border);
    void setRepeatCaption(bool repeat);
    void setTableRowCount(int rows);
    int tableRowCount() const;
    void setRowHeight(int row, double twips);
    void setCellText(int row, int column, const QString& text);
    void setCellAlign(int row, int column, Align align);
    void setCellBold(int row, int column, bool bold);
    // A column whose cells must stay whole (numbers, units, dates) gets Fit::Shrink: it widens
    // first, taking the width from the giving column, and its font shrinks only when that is not
    // enough. Columns wrap at blanks until set (Fit::Wrap).
    void setColumnFit(int column, Fit fit);
    // The column that gives whole columns the width they need (an item name column), down to
    // what its own widest word needs. None until set: widths stay as given.
    void setGivingColumn(int column);
    // The open table's column widths as endTable() will lay them out, after the giving column
    // has given; empty outside a table. For captions drawn apart from the table.
    std::vector<double> tableColumnWidths() const;
    // With `progress`, the layout reports how far it has come and may be stopped; the document
    // is then unfinished and good for nothing but throwing away (the result is false).
    bool endTable(const Progress& progress = {});

    // --- Overlays: drawing on a finished page (1-based), e.g. a footer on every page. A table
    // drawn in an overlay stays on that page, however long. An out-of-range page is ignored.
    void startOverlay(int page);
    void endOverlay();

    // --- What has been drawn, for tests and for layouts that place things relative to it.
    // `page` is 1-based; items are in drawing order.
    const PageItems& items(int page) const;
    std::vector<TextItem> texts(int page) const;

    // Drops up to `count` pages from the end, freeing them; whether any are left. For freeing a
    // long document a piece at a time.
    bool dropLastPages(int count);

    // --- PageSource
    int pageCount() const override { return static_cast<int>(pages_.size()); }
    QSizeF pageSizeTwips() const override { return {pageWidth(), pageHeight()}; }
    bool landscape() const override { return orientation_ == Orientation::Landscape; }
    void paintPage(int page, QPainter& painter) const override;

private:
    PageItems& target();
    double printableWidth() const { return pageWidth() - margins_.left - margins_.right; }

    std::unique_ptr<TextMetrics> metrics_;
    Orientation orientation_ = Orientation::Portrait;
    Margins margins_{kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
    std::vector<PageItems> pages_;
    bool ended_ = false;
    std::optional<int> overlay_;
    double currentX_ = 0;
    double currentY_ = 0;
    FontState font_;
    Align align_ = Align::LeftTop;
    double penWidth_ = 0;
    QRectF room_;
    std::optional<Table> table_;
    Align tableAlign_ = Align::LeftTop;
};

} // namespace korvana
