// Invoice dates: a text read as a date, stored or typed, is one the program writes the same way
// again, and every date it writes reads back both ways.
#include "core/dates.h"
#include "fuzz/support/harness.h"

#include <QRegularExpression>

using namespace korvana;
using namespace korvana::fuzz;

KORVANA_FUZZ_HARNESS(short_date) {
    for (const QString& text : textsOf(data, size)) {
        const std::optional<QDate> date = readShortDate(text);
        KORVANA_FUZZ_CHECK(readShortDate(QStringLiteral(" ") + text + QStringLiteral("\t")) == date)
            << text;
        const std::optional<QDate> typed = readTypedDate(text);
        if (typed) {
            KORVANA_FUZZ_CHECK(typed->isValid()) << text;
            KORVANA_FUZZ_CHECK(readShortDate(formatShortDate(*typed)) == typed)
                << text << " -> " << formatShortDate(*typed);
        }
        if (!date)
            continue;
        KORVANA_FUZZ_CHECK(date->isValid()) << text;
        KORVANA_FUZZ_CHECK(readShortDate(formatShortDate(*date)) == date)
            << text << " -> " << formatShortDate(*date);
        // A stored date typed in again means the same day (typing takes no year below 1000).
        if (date->year() >= 1000)
            KORVANA_FUZZ_CHECK(typed == date) << text;
    }

    // Any day of the four-digit years: written as dd.MM.yyyy and read back unchanged.
    static const QRegularExpression shape(QStringLiteral("^[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}$"));
    static const qint64 first = QDate(1000, 1, 1).toJulianDay();
    static const qint64 last = QDate(9999, 12, 31).toJulianDay();
    Bytes bytes(data, size);
    const QDate day = QDate::fromJulianDay(
        first + static_cast<qint64>(bytes.take<std::uint32_t>() % (last - first + 1)));
    const QString written = formatShortDate(day);
    KORVANA_FUZZ_CHECK(shape.match(written).hasMatch()) << written;
    KORVANA_FUZZ_CHECK(readShortDate(written) == day) << written;
    KORVANA_FUZZ_CHECK(readTypedDate(written) == day) << written;
}
