#include "print/pagination.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvana;

namespace {

// Page frame: rows may run from 1000 to 5000 twips, so four 1000-twip rows fill a page.
constexpr FlowFrame kFrame{1000, 1000, 5000};

} // namespace

TEST(Pagination, RowsFlowOverThreePagesAndContinueAtTheTop) {
    const std::vector<double> heights(10, 1000);
    const Pagination p = paginateRows(heights, std::nullopt, false, kFrame);
    ASSERT_EQ(p.rows.size(), 10u);
    EXPECT_EQ(p.pageCount, 3);
    const struct {
        int row, page;
        double top;
    } expected[] = {{1, 0, 1000}, {4, 0, 4000}, {5, 1, 1000},
                    {8, 1, 4000}, {9, 2, 1000}, {10, 2, 2000}};
    for (const auto& e : expected) {
        const RowPlacement& r = p.rows[e.row - 1];
        EXPECT_EQ(r.row, e.row);
        EXPECT_EQ(r.page, e.page) << e.row;
        EXPECT_DOUBLE_EQ(r.top, e.top) << e.row;
    }
    EXPECT_DOUBLE_EQ(p.bottom, 3000);
}

TEST(Pagination, CaptionRepeatsOnContinuationPagesOnlyWhenAsked) {
    const std::vector<double> heights(6, 1000);
    for (bool repeat : {false, true}) {
        const Pagination p = paginateRows(heights, 500.0, repeat, kFrame);
        std::vector<int> captionPages;
        for (const RowPlacement& r : p.rows)
            if (r.row == 0)
                captionPages.push_back(r.page);
        // Caption + 3 rows fit the first page (500 + 3000 of 4000).
        EXPECT_EQ(p.rows[3].row, 3);
        EXPECT_EQ(p.rows[4].page, 1);
        if (repeat) {
            EXPECT_EQ(captionPages, (std::vector<int>{0, 1}));
            EXPECT_DOUBLE_EQ(p.rows[5].top, 1500); // row 4 under the repeated caption
        } else {
            EXPECT_EQ(captionPages, (std::vector<int>{0}));
            EXPECT_DOUBLE_EQ(p.rows[4].top, 1000);
        }
    }
}

TEST(Pagination, EdgesOfThePage) {
    // A row ending exactly on the bottom limit stays.
    EXPECT_EQ(paginateRows(std::vector<double>{2000, 2000}, std::nullopt, false, kFrame).pageCount,
              1);
    // A table starting low moves its first row, and its caption with it, to the next page.
    const Pagination low = paginateRows(std::vector<double>{800}, 300.0, false, {4000, 1000, 5000});
    EXPECT_EQ(low.rows[0].page, 1);
    EXPECT_DOUBLE_EQ(low.rows[0].top, 1000);
    EXPECT_DOUBLE_EQ(low.rows[1].top, 1300);
    // A row taller than a page is placed at the top rather than pushed on for ever.
    const Pagination tall =
        paginateRows(std::vector<double>{500, 9000, 500}, std::nullopt, false, kFrame);
    EXPECT_EQ(tall.pageCount, 3);
    EXPECT_EQ(tall.rows[1].page, 1);
    EXPECT_DOUBLE_EQ(tall.rows[1].top, 1000);
    // A first row taller than a page that starts at the page top stays there, caption or not:
    // moving it would only leave an empty page before it.
    for (const std::optional<double> caption : {std::optional<double>(), std::optional(300.0)}) {
        const Pagination first =
            paginateRows(std::vector<double>{9000, 500}, caption, false, kFrame);
        EXPECT_EQ(first.rows.front().page, 0);
        EXPECT_DOUBLE_EQ(first.rows.front().top, 1000);
        EXPECT_EQ(first.rows.at(caption ? 1 : 0).page, 0);
        EXPECT_EQ(first.pageCount, 2);
    }
    // No rows: nothing moves.
    const Pagination empty = paginateRows({}, std::nullopt, false, kFrame);
    EXPECT_EQ(empty.pageCount, 1);
    EXPECT_DOUBLE_EQ(empty.bottom, 1000);
}
