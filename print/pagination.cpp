#include "print/pagination.h"

namespace korvana {

namespace {

// Positions are sums of doubles: forgive the rounding when a row ends exactly on the limit.
constexpr double kSlack = 1e-6;

} // namespace

Pagination paginateRows(std::span<const double> bodyHeights, std::optional<double> captionHeight,
                        bool repeatCaption, const FlowFrame& frame) {
    Pagination result;
    result.rows.reserve(bodyHeights.size() + (captionHeight ? 1 : 0));
    int page = 0;
    double y = frame.startY;
    // Moving a row to a new page only helps when something lies above it on this page.
    bool canBreak = frame.startY > frame.pageTop + kSlack;

    auto fits = [&](double height) { return y + height <= frame.pageBottom + kSlack; };
    auto place = [&](int row, double height) {
        result.rows.push_back({row, page, y, height});
        y += height;
    };

    if (captionHeight) {
        const double firstUnit = *captionHeight + (bodyHeights.empty() ? 0 : bodyHeights.front());
        if (!fits(firstUnit) && canBreak) {
            ++page;
            y = frame.pageTop;
        }
        place(0, *captionHeight);
        canBreak = false;
    }
    for (std::size_t i = 0; i < bodyHeights.size(); ++i) {
        const double height = bodyHeights[i];
        if (!fits(height) && canBreak) {
            ++page;
            y = frame.pageTop;
            if (captionHeight && repeatCaption)
                place(0, *captionHeight);
        }
        place(static_cast<int>(i) + 1, height);
        canBreak = true;
    }
    result.pageCount = page + 1;
    result.bottom = y;
    return result;
}

} // namespace korvana
