/*
 * Works out an item's stored totals and turns typed text into a whole-percent rate.
 */
#include "core/vat.h"

#include "core/numbers.h"

#include <cmath>
#include <limits>

namespace korvana {

ItemTotals computeItemTotals(double count, double unitPrice, int ratePercent) {
    const double product = count * unitPrice;
    const double withoutVat = roundMoney(product);
    const double factor = ratePercent / 100.0 + 1;
    // Works from the rounded base: 1.5 × 1.65 = 2.475 becomes 2.48, then 2.48 × 1.21 = 3.0008
    // gives 3.00.
    return {withoutVat, roundMoney(withoutVat * factor)};
}

std::optional<std::int16_t> readVatRate(const QString& text) {
    const std::optional<double> value = readLocaleNumber(text);
    if (!value)
        return std::nullopt;
    const double whole = std::floor(*value);
    // Must precede the cast, which is undefined for out-of-range values.
    if (whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

} // namespace korvana
