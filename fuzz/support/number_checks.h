#pragma once

#include <cstdint>

namespace korvana::fuzz {

// The number masks on one value: the shown text has the mask's shape, reads back in the locale to
// the rounded value, and the rounded values are whole cents (or whole numbers), idempotent and
// symmetric about zero.
void checkNumberForms(double value);

// Rounding and the masks keep the order of two values.
void checkNumberOrder(double a, double b);

// The value n / 10^k (|n| < 10^15, 0 <= k <= 6), whose decimal form is exact, against rounding
// done in whole-number arithmetic: halves to even and away from zero, and the general form.
void checkExactDecimal(std::int64_t n, int k);

} // namespace korvana::fuzz
