// The money mask, the general number form and the two roundings, on doubles made of the input's
// bytes (NaN, infinities, subnormals and huge values included) and on exact decimals.
#include "fuzz/support/harness.h"
#include "fuzz/support/number_checks.h"

using namespace korvana::fuzz;

KORVANA_FUZZ_HARNESS(number_forms) {
    Bytes bytes(data, size);
    const double a = bytes.take<double>();
    const double b = bytes.take<double>();
    checkNumberForms(a);
    checkNumberForms(b);
    checkNumberOrder(a, b);

    // Decimals such as 2.675 or 0.125, where the halves are decided.
    const std::int64_t n = bytes.take<std::int64_t>() % 1'000'000'000'000'000;
    const int k = bytes.take<std::uint8_t>() % 7;
    checkExactDecimal(n, k);
    checkExactDecimal(n % 100'000, k);
}
