// A VAT rate typed in the settings window: the whole part of a locale number, inside 16 bits, and
// the text the window stores for it reads back to the same rate.
#include "core/numbers.h"
#include "core/vat.h"
#include "fuzz/support/harness.h"

#include <cmath>
#include <limits>

using namespace korvana;
using namespace korvana::fuzz;

namespace {

void checkStoredForm(std::int16_t rate) {
    const QString stored = QString::number(rate);
    KORVANA_FUZZ_CHECK(readVatRate(stored) == rate) << stored;
    KORVANA_FUZZ_CHECK(readLocaleNumber(stored) == static_cast<double>(rate)) << stored;
}

} // namespace

KORVANA_FUZZ_HARNESS(vat_rate) {
    for (const QString& text : textsOf(data, size)) {
        const std::optional<std::int16_t> rate = readVatRate(text);
        const std::optional<double> number = readLocaleNumber(text);
        if (!number) {
            KORVANA_FUZZ_CHECK(!rate) << text;
            continue;
        }
        const double whole = std::floor(*number);
        const bool fits = whole >= std::numeric_limits<std::int16_t>::min() &&
                          whole <= std::numeric_limits<std::int16_t>::max();
        KORVANA_FUZZ_CHECK(rate.has_value() == fits) << text;
        if (!rate)
            continue;
        KORVANA_FUZZ_CHECK(*rate <= *number && *number < *rate + 1) << text << " -> " << *rate;
        checkStoredForm(*rate);
    }
    Bytes bytes(data, size);
    checkStoredForm(bytes.take<std::int16_t>());
}
