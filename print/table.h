#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "print/page_items.h"

#include <QColor>
#include <QString>

#include <vector>

namespace korvana {

class TextMetrics;

// Addresses every row or every column in the table's cell settings.
inline constexpr int kAll = -1;

enum class TableBorder {
    None,     // no lines
    Box,      // a rectangle around the table (around its part on each page)
    AllLines, // the rectangle and every line between rows and columns
};

// Cell padding: text keeps this far from the cell's sides, and a row as high as its text needs
// is its lines plus twice the vertical padding.
inline constexpr double kCellPaddingX = 60;
inline constexpr double kCellPaddingY = 15;

struct TableCell {
    QString text;
    FontState font;                  // the font in force when the text was set
    Align align = Align::LeftMiddle; // until set otherwise
    bool bold = false;               // the cell's emphasis flag: shown bold
    // The widest line's advance in the shown font, once measured (< 0: not yet): the column
    // widths and the row heights both need it, and measuring is most of a table's cost.
    mutable double advance = -1;
};

// One table's columns, caption row and cells, as the document collects them between
// startTable() and endTable(). Rows count from 1; row 0 is the caption row. Columns count
// from 1. Row or column kAll means all of them that exist at the time of the call (the caption
// row included), so set the row count first. Calls outside the table are ignored.
class Table {
public:
    // "5400|680|500": column widths in twips. `caption` lists the captions, "|" between them; an
    // empty caption gives no caption row. Caption cells take `font`.
    void define(const QString& columnFormat, const QString& caption, const QColor& shade,
                const FontState& font);

    void setBorder(TableBorder border) { border_ = border; }
    void setRepeatCaption(bool repeat) { repeatCaption_ = repeat; }
    // Rows added take `font` until their text is set.
    void setRowCount(int rows, const FontState& font);
    // A row is at least this high, and higher when its text needs it. 0 = as its text needs.
    void setRowHeight(int row, double twips);
    void setText(int row, int column, const QString& text, const FontState& font);
    void setAlign(int row, int column, Align align);
    void setBold(int row, int column, bool bold);
    // Fit::Shrink: the column's cells stay whole (see Document::setColumnFit).
    void setColumnFit(int column, Fit fit);
    // The column that gives whole columns their width; 0 = none.
    void setGivingColumn(int column) { giver_ = column; }

    int rowCount() const { return static_cast<int>(rows_.size()) - 1; }
    int columnCount() const { return static_cast<int>(widths_.size()); }
    bool hasCaption() const { return hasCaption_; }
    const std::vector<double>& columnWidths() const { return widths_; }
    double width() const;
    const TableCell& cell(int row, int column) const { return rows_[row][column - 1]; }
    double rowHeight(int row) const { return heights_[row]; }
    TableBorder border() const { return border_; }
    const QColor& shade() const { return shade_; }
    bool repeatCaption() const { return repeatCaption_; }
    Fit columnFit(int column) const { return fits_[column - 1]; }
    int givingColumn() const { return giver_; }

private:
    template <typename Change> void forCells(int row, int column, Change change);

    std::vector<double> widths_;
    std::vector<Fit> fits_;
    int giver_ = 0;
    std::vector<std::vector<TableCell>> rows_ = {{}}; // rows_[0]: the caption row
    std::vector<double> heights_ = {0};
    bool hasCaption_ = false;
    QColor shade_;
    TableBorder border_ = TableBorder::None;
    bool repeatCaption_ = false;
};

// The column widths the table is laid out with: each whole column as wide as its widest cell
// needs, the width taken from the giving column down to what its widest word needs (shared in
// proportion when that is not enough). The table's width does not change.
std::vector<double> balancedWidths(const Table& table, const TextMetrics& metrics);
// The same, asking `goOn` after each cell it measures whether to go on; nothing when told not to.
std::optional<std::vector<double>> balancedWidths(const Table& table, const TextMetrics& metrics,
                                                  const std::function<bool()>& goOn);

// What laying out a table gives: the items of each page it touches (0 = the page it starts
// on) and the bottom of its last row on the last of them.
struct TableLayout {
    std::vector<PageItems> pages;
    double bottom = 0;
};

struct TableFrame {
    double left = 0;       // the table's left edge
    double startY = 0;     // its top on the first page
    double pageTop = 0;    // where it continues on later pages
    double pageBottom = 0; // no row passes this
    double penWidth = 0;   // for the border lines
};

// Told now and then how far a long piece of work has come (`done` of `total` steps); returns
// false to stop it. An empty one is never told.
using Progress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Measures every row (text wrapped to its column, line breaks kept) and lays the table out.
// `progress` counts each row twice, measured and placed; nothing when it stops the work.
std::optional<TableLayout> layoutTable(const Table& table, const TableFrame& frame,
                                       const TextMetrics& metrics, const Progress& progress = {});

} // namespace korvana
