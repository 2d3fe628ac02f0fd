/*
 * Collects a table's columns and cells, then turns them into positioned page items. The setters
 * only store; the work happens in layoutTable(), which balances the column widths, measures each
 * row, has the rows split into pages and then places fills, texts and borders. Balancing and
 * measuring share the text advance cached in each cell, so a setter that changes a cell's look
 * must reset it. The grid keeps one more row than the body has, row 0 being the caption, and each
 * row has one cell per column.
 */
#include "print/table.h"

#include "print/pagination.h"
#include "print/text_layout.h"

#include <algorithm>
#include <numeric>

namespace korvana {

// Starts the columns afresh: fits and giving column are reset, so set those afterwards. Existing
// cells and row heights stay, and only cells added by the resize take `font`. A width that is
// negative or not a number becomes 0 but still counts as a column. Captions beyond the last column
// are dropped.
void Table::define(const QString& columnFormat, const QString& caption, const QColor& shade,
                   const FontState& font) {
    widths_.clear();
    for (const QString& part : columnFormat.split(u'|'))
        widths_.push_back(std::max(0.0, part.trimmed().toDouble()));
    fits_.assign(widths_.size(), Fit::Wrap);
    giver_ = 0;
    for (auto& row : rows_)
        row.resize(widths_.size(), TableCell{{}, font, Align::LeftMiddle, false, -1});
    hasCaption_ = !caption.isEmpty();
    shade_ = shade;
    if (hasCaption_) {
        const QStringList captions = caption.split(u'|');
        for (int column = 1; column <= columnCount() && column <= captions.size(); ++column)
            setText(0, column, captions[column - 1], font);
    }
}

// A negative count is taken as 0, and the caption row always remains. Shrinking discards the cells
// and heights of the rows cut off; growing leaves the existing ones as they are.
void Table::setRowCount(int rows, const FontState& font) {
    rows = std::max(0, rows);
    rows_.resize(rows + 1, std::vector<TableCell>(
                               widths_.size(), TableCell{{}, font, Align::LeftMiddle, false, -1}));
    heights_.resize(rows + 1, 0);
}

// Resolves kAll to the full range and applies `change` to each cell in it. The range is checked as
// a whole before anything is touched, so a call with a bad row or column changes nothing. The
// indexing relies on define() and setRowCount() keeping each row as long as widths_.
template <typename Change> void Table::forCells(int row, int column, Change change) {
    const int firstRow = row == kAll ? 0 : row;
    const int lastRow = row == kAll ? rowCount() : row;
    const int firstColumn = column == kAll ? 1 : column;
    const int lastColumn = column == kAll ? columnCount() : column;
    if (firstRow < 0 || lastRow > rowCount() || firstColumn < 1 || lastColumn > columnCount())
        return;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            change(rows_[r][c - 1]);
}

void Table::setRowHeight(int row, double twips) {
    const int first = row == kAll ? 0 : row;
    const int last = row == kAll ? rowCount() : row;
    if (first < 0 || last > rowCount())
        return;
    std::fill(heights_.begin() + first, heights_.begin() + last + 1, std::max(0.0, twips));
}

void Table::setText(int row, int column, const QString& text, const FontState& font) {
    forCells(row, column, [&](TableCell& cell) {
        cell.text = text;
        cell.font = font;
        // The old advance belonged to the old text and font. The cell's alignment and bold flag
        // are kept.
        cell.advance = -1;
    });
}

void Table::setAlign(int row, int column, Align align) {
    forCells(row, column, [&](TableCell& cell) { cell.align = align; });
}

void Table::setBold(int row, int column, bool bold) {
    forCells(row, column, [&](TableCell& cell) {
        cell.bold = bold;
        cell.advance = -1;
    });
}

void Table::setColumnFit(int column, Fit fit) {
    if (column == kAll)
        std::fill(fits_.begin(), fits_.end(), fit);
    else if (column >= 1 && column <= columnCount())
        fits_[column - 1] = fit;
}

double Table::width() const {
    return std::accumulate(widths_.begin(), widths_.end(), 0.0);
}

namespace {

// The flag can only add bold: setBold(false) does not take it from a cell whose own font is bold.
FontState shownFont(const TableCell& cell) {
    FontState font = cell.font;
    font.bold = font.bold || cell.bold;
    return font;
}

// Measures on first use and stores the result in the cell, although the cell is const; two threads
// must therefore not lay out the same table at once.
double advanceOf(const TableCell& cell, const TextMetrics& metrics) {
    if (cell.advance < 0)
        cell.advance = cell.text.isEmpty() ? 0 : metrics.width(cell.text, shownFont(cell));
    return cell.advance;
}

struct MeasuredRow {
    std::vector<QStringList> lines; // per column
    std::vector<FontState> fonts;   // per column, as shown
    double height = 0;
};

// Finds the lines, fonts and height a row needs at the given widths. The height starts from the
// row's set minimum and grows to its tallest cell: three lines spaced 240 need 750 with padding,
// so a minimum of 600 gives 750 and one of 900 stays.
MeasuredRow measureRow(const Table& table, int row, const std::vector<double>& widths,
                       const TextMetrics& metrics) {
    MeasuredRow measured;
    measured.lines.reserve(table.columnCount());
    measured.fonts.reserve(table.columnCount());
    measured.height = table.rowHeight(row);
    for (int column = 1; column <= table.columnCount(); ++column) {
        const TableCell& cell = table.cell(row, column);
        FontState font = shownFont(cell);
        const double textWidth = widths[column - 1] - 2 * kCellPaddingX;
        QStringList lines;
        // A column widened to just fit its widest cell may come out a rounding error short; the
        // 0.01 keeps that cell from being wrapped or shrunk.
        if (advanceOf(cell, metrics) <= textWidth + 0.01) {
            lines = splitLines(cell.text);
        } else {
            // A whole cell that its widened column still cannot hold, or a word wider than its
            // column, gets a smaller font rather than a break.
            if (table.columnFit(column) == Fit::Shrink)
                font = metrics.shrunk(cell.text, font, textWidth, false);
            // Tested with the font left by the step above, so a cell already shrunk enough is not
            // shrunk again. Wrapping comes last because its breaks depend on the final font.
            if (metrics.widestWord(cell.text, font) > textWidth + 0.01)
                font = metrics.shrunk(cell.text, font, textWidth, true);
            lines = metrics.wrap(cell.text, font, textWidth);
        }
        const double needed = lines.size() * metrics.lineSpacing(font) + 2 * kCellPaddingY;
        measured.height = std::max(measured.height, needed);
        measured.lines.push_back(std::move(lines));
        measured.fonts.push_back(font);
    }
    return measured;
}

// The rows of one page, for its border.
struct Segment {
    double top = 0;
    double bottom = 0;
    std::vector<double> rowTops;
    // Set by the first row placed on the page; until then `top` means nothing, and no border is
    // drawn.
    bool used = false;
};

void drawBorder(const Table& table, const std::vector<double>& widths, const TableFrame& frame,
                const Segment& segment, PageItems& items) {
    if (!segment.used || table.border() == TableBorder::None)
        return;
    // The undivided table width serves here because balancing moves width between columns without
    // changing the sum.
    const double right = frame.left + table.width();
    items.push_back(RectItem{
        QRectF(QPointF(frame.left, segment.top), QPointF(right, segment.bottom)), frame.penWidth});
    if (table.border() != TableBorder::AllLines)
        return;
    // Starts at 1 because the rectangle already draws the first row's top; the column loop leaves
    // out the last column's right side for the same reason.
    for (std::size_t i = 1; i < segment.rowTops.size(); ++i) {
        const double y = segment.rowTops[i];
        items.push_back(LineItem{QLineF(frame.left, y, right, y), frame.penWidth});
    }
    double x = frame.left;
    for (int column = 1; column < table.columnCount(); ++column) {
        x += widths[column - 1];
        items.push_back(LineItem{QLineF(x, segment.top, x, segment.bottom), frame.penWidth});
    }
}

} // namespace

std::vector<double> balancedWidths(const Table& table, const TextMetrics& metrics) {
    // This callback never stops the work, so the result always holds a value.
    return *balancedWidths(table, metrics, [] { return true; });
}

// First finds how much each whole column lacks, then what the giving column can spare, and moves
// width accordingly. Without a valid giving column the defined widths come back unchanged.
std::optional<std::vector<double>> balancedWidths(const Table& table, const TextMetrics& metrics,
                                                  const std::function<bool()>& goOn) {
    std::vector<double> widths = table.columnWidths();
    const int giver = table.givingColumn();
    if (giver < 1 || giver > table.columnCount())
        return widths;
    const int firstRow = table.hasCaption() ? 0 : 1;
    std::vector<double> extra(widths.size(), 0);
    double wanted = 0;
    for (int column = 1; column <= table.columnCount(); ++column) {
        if (column == giver || table.columnFit(column) != Fit::Shrink)
            continue;
        double need = 0;
        for (int row = firstRow; row <= table.rowCount(); ++row) {
            need = std::max(need, advanceOf(table.cell(row, column), metrics));
            if (!goOn())
                return std::nullopt;
        }
        need += 2 * kCellPaddingX;
        if (need > widths[column - 1]) {
            extra[column - 1] = need - widths[column - 1];
            wanted += extra[column - 1];
        }
    }
    if (wanted <= 0)
        return widths;
    // The giving column keeps what its own widest word needs.
    double giverNeeds = 0;
    for (int row = firstRow; row <= table.rowCount(); ++row) {
        if (!goOn())
            return std::nullopt;
        const TableCell& cell = table.cell(row, giver);
        if (!cell.text.isEmpty())
            giverNeeds = std::max(giverNeeds, metrics.widestWord(cell.text, shownFont(cell)));
    }
    const double spare = std::max(0.0, widths[giver - 1] - giverNeeds - 2 * kCellPaddingX);
    // Take widths 5400, 680 and 500, the first giving, the others needing 900 and 800. They lack
    // 220 and 300, 520 together. If the giver's widest word takes 5000, spare is 5400 - 5000 - 120
    // = 280 and share about 0.54: the columns gain about 118 and 162, and the giver ends at 5120.
    const double share = std::min(1.0, spare / wanted);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        widths[i] += extra[i] * share;
        widths[giver - 1] -= extra[i] * share;
    }
    return widths;
}

// Everything is measured before anything is placed, since pagination needs all the row heights. A
// stop at any stage returns nothing, and the partial layout is dropped.
std::optional<TableLayout> layoutTable(const Table& table, const TableFrame& frame,
                                       const TextMetrics& metrics, const Progress& progress) {
    // Each row counts once for each whole column that is measured, once for the giving column,
    // and twice more, measured and placed.
    std::int64_t measured = 0;
    for (int column = 1; column <= table.columnCount(); ++column)
        measured += column == table.givingColumn() || table.columnFit(column) == Fit::Shrink;
    // An estimate for the progress display: balancing may return early and repeated captions are
    // placed more than once, so `done` need not end exactly here. With 100 rows, a giving column
    // and one whole column it is 4 * 101 = 404.
    const std::int64_t steps = (2 + measured) * (std::int64_t(table.rowCount()) + 1);
    std::int64_t done = 0;
    // Every 256 rows: often enough for a window to stay alive, seldom enough to cost nothing.
    const std::function<bool()> goOn = [&] {
        return !progress || ++done % 256 != 0 || progress(done, steps);
    };
    const std::optional<std::vector<double>> balanced = balancedWidths(table, metrics, goOn);
    if (!balanced)
        return std::nullopt;
    const std::vector<double>& widths = *balanced;
    std::vector<MeasuredRow> rows;
    rows.reserve(table.rowCount() + 1);
    for (int row = 0; row <= table.rowCount(); ++row) {
        // The empty entry for a missing caption keeps rows[i] the measures of table row i.
        rows.push_back(row == 0 && !table.hasCaption() ? MeasuredRow{}
                                                       : measureRow(table, row, widths, metrics));
        if (!goOn())
            return std::nullopt;
    }
    std::vector<double> bodyHeights;
    bodyHeights.reserve(table.rowCount());
    for (int row = 1; row <= table.rowCount(); ++row)
        bodyHeights.push_back(rows[row].height);

    const Pagination pagination = paginateRows(
        bodyHeights, table.hasCaption() ? std::optional<double>(rows[0].height) : std::nullopt,
        table.repeatCaption(), {frame.startY, frame.pageTop, frame.pageBottom});

    TableLayout layout;
    layout.pages.resize(pagination.pageCount);
    layout.bottom = pagination.bottom;
    std::vector<Segment> segments(pagination.pageCount);

    for (const RowPlacement& placed : pagination.rows) {
        if (!goOn())
            return std::nullopt;
        PageItems& items = layout.pages[placed.page];
        Segment& segment = segments[placed.page];
        if (!segment.used)
            segment.top = placed.top;
        segment.used = true;
        // Overwritten by each row, so the last one placed on the page sets the border's lower
        // edge.
        segment.bottom = placed.top + placed.height;
        segment.rowTops.push_back(placed.top);

        // Pushed before the row's texts, because items are painted in order and the fill would
        // otherwise cover them.
        if (placed.row == 0 && table.shade().isValid())
            items.push_back(FillItem{QRectF(frame.left, placed.top, table.width(), placed.height),
                                     table.shade(), true});
        double x = frame.left;
        for (int column = 1; column <= table.columnCount(); ++column) {
            const double width = widths[column - 1];
            const TableCell& cell = table.cell(placed.row, column);
            if (!cell.text.isEmpty()) {
                const QRectF box(x + kCellPaddingX, placed.top + kCellPaddingY,
                                 width - 2 * kCellPaddingX, placed.height - 2 * kCellPaddingY);
                const MeasuredRow& measured = rows[placed.row];
                // Takes the lines and font found in measuring, so the text drawn is the text the
                // row's height was computed for.
                TextItem text = metrics.place(cell.text, measured.lines[column - 1], box,
                                              measured.fonts[column - 1], cell.align);
                text.room = QRectF(x, placed.top, width, placed.height);
                items.push_back(std::move(text));
            }
            x += width;
        }
        // A body row is placed once: its measures are freed as it goes, not all at the end.
        if (placed.row != 0)
            rows[placed.row] = MeasuredRow{};
    }
    // Borders come after the rows because only now are the segments complete, and so that the
    // lines lie over the shade. `done` stands still here; progress is called just to let the
    // caller react or stop.
    for (int page = 0; page < pagination.pageCount; ++page) {
        drawBorder(table, widths, frame, segments[page], layout.pages[page]);
        if (progress && page % 16 == 15 && !progress(done, steps))
            return std::nullopt;
    }
    return layout;
}

} // namespace korvana
