#pragma once

#include <optional>
#include <span>
#include <vector>

namespace korvana {

// Where a table's rows go as it flows over pages. A pure function of the row heights and the
// page frame: no fonts, no painting, so page breaks can be tested in isolation.

struct FlowFrame {
    double startY = 0;     // the top of the table on its first page
    double pageTop = 0;    // where continuation pages start (the top margin)
    double pageBottom = 0; // no row may pass this (the page height minus the bottom margin)
};

struct RowPlacement {
    int row = 0;    // 0 = the caption row, 1.. the body rows
    int page = 0;   // 0 = the page the table starts on, 1 = the next, ...
    double top = 0; // twips from the page's top edge
    double height = 0;
};

struct Pagination {
    std::vector<RowPlacement> rows; // in drawing order; a repeated caption appears once per page
    int pageCount = 1;              // pages the table touches, counting the first
    double bottom = 0;              // the bottom of the last row, on the last page
};

// Rows are placed one under the other from frame.startY. A row that would pass pageBottom goes
// to the top of a new page, unless it is already the first row under the page top: a row taller
// than a whole page is placed anyway rather than looping. The caption row stays with the first
// body row, and with `repeatCaption` it opens every continuation page.
Pagination paginateRows(std::span<const double> bodyHeights, std::optional<double> captionHeight,
                        bool repeatCaption, const FlowFrame& frame);

} // namespace korvana
