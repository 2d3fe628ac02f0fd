// Numbers typed in the Czech locale (counts, prices): a reading is finite, ignores surrounding
// blanks, refuses trailing rubbish, and what the masks show for it reads back.
#include "core/numbers.h"
#include "fuzz/support/harness.h"
#include "fuzz/support/number_checks.h"

#include <cmath>

using namespace korvana;
using namespace korvana::fuzz;

KORVANA_FUZZ_HARNESS(locale_number) {
    for (const QString& text : textsOf(data, size)) {
        const std::optional<double> value = readLocaleNumber(text);
        KORVANA_FUZZ_CHECK(readLocaleNumber(QStringLiteral(" \t") + text + QStringLiteral(" \n")) ==
                           value)
            << text;
        KORVANA_FUZZ_CHECK(!readLocaleNumber(text + QStringLiteral("x"))) << text;
        if (!value)
            continue;
        KORVANA_FUZZ_CHECK(std::isfinite(*value)) << text;
        checkNumberForms(*value);
    }
}
