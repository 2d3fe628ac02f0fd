// Invoice numbers read like BASIC's Val: blanks do not count, reading stops at the first character
// that cannot continue a number, and every number the program writes reads back.
#include "core/numbers.h"
#include "fuzz/support/harness.h"

#include <cmath>

using namespace korvana;
using namespace korvana::fuzz;

namespace {

bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

void checkWritten(std::int32_t number) {
    const QString masked = formatInvoiceNumber(number);
    KORVANA_FUZZ_CHECK(masked.size() == (number < 0 ? 12 : 11)) << masked;
    KORVANA_FUZZ_CHECK(invoiceNumberOfListText(masked) == number) << masked;
    if (number == 0)
        return;
    KORVANA_FUZZ_CHECK(readInvoiceNumber(masked) == number) << masked;
    KORVANA_FUZZ_CHECK(readInvoiceNumber(QString::number(number)) == number) << number;
}

} // namespace

KORVANA_FUZZ_HARNESS(invoice_number) {
    for (const QString& text : textsOf(data, size)) {
        const double value = basicVal(text);
        const std::optional<std::int32_t> number = readInvoiceNumber(text);
        const std::int32_t listed = invoiceNumberOfListText(text);

        QString compact = text;
        compact.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
        KORVANA_FUZZ_CHECK(same(basicVal(compact), value)) << text;
        KORVANA_FUZZ_CHECK(same(basicVal(text + QStringLiteral("x")), value)) << text;
        KORVANA_FUZZ_CHECK(basicVal(QStringLiteral("x") + text) == 0) << text;
        KORVANA_FUZZ_CHECK(readInvoiceNumber(compact) == number) << text;

        if (number) {
            KORVANA_FUZZ_CHECK(*number != 0) << text;
            // Halves are decided on the 15-digit form, so 2000001806.500002 counts as a half.
            KORVANA_FUZZ_CHECK(std::fabs(*number - value) <= 0.5 + std::fabs(value) * 1e-14)
                << text << " -> " << *number;
            checkWritten(*number);
        }
        if (std::isfinite(value) && value >= -2147483648.0 && value <= 2147483647.0)
            KORVANA_FUZZ_CHECK(std::fabs(listed - value) < 1 && listed * value >= 0)
                << text << " -> " << listed;
        else
            KORVANA_FUZZ_CHECK(listed == 0) << text << " -> " << listed;
    }
    Bytes bytes(data, size);
    checkWritten(bytes.take<std::int32_t>());
    // Stored numbers come back as 64-bit integers; any of them can be written.
    const std::int64_t stored = bytes.take<std::int64_t>();
    const QString masked = formatInvoiceNumber(stored);
    KORVANA_FUZZ_CHECK(
        masked ==
        (stored < 0 ? QStringLiteral("-") : QString()) +
            QString::number(stored).remove(QLatin1Char('-')).rightJustified(11, QLatin1Char('0')))
        << stored;
}
