/*
 * Checks the number masks and roundings of core/numbers.h against properties they must keep and
 * against results computed separately with integers. For a finite value, checkNumberForms runs the
 * money, rounding and general-form checks in turn; for NaN and infinities it only makes sure that
 * nothing passes for a number. checkExactDecimal builds a double from a known decimal, so the
 * expected text comes from exactRounded rather than from floating-point arithmetic.
 */
#include "fuzz/support/number_checks.h"

#include "core/numbers.h"
#include "fuzz/support/harness.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <string>

namespace korvana::fuzz {
namespace {

// What the 15-significant-digit decimal form may move a value by, on top of the rounding itself.
double slack(double value) {
    // The tiny constant keeps the allowance above zero when the value is zero or so small that the
    // product vanishes.
    return std::fabs(value) * 1e-14 + 1e-300;
}

// Takes text with a decimal point, as roundedDecimalText gives it, not the comma form of the
// masks.
double readBack(const QString& text) {
    return std::strtod(text.toStdString().c_str(), nullptr);
}

QString withComma(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Significant digits of a mantissa such as "-0,000123" or "12,5" (leading zeros do not count).
int significantDigits(const QString& mantissa) {
    // "-0,000123" becomes "0000123" and then "123", so 3 digits; a plain zero counts as 0 digits.
    QString digits = mantissa;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char(','));
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return static_cast<int>(digits.size());
}

// The decimal text of n / 10^k rounded to `places` decimals, in whole-number arithmetic.
std::string exactRounded(std::int64_t n, int k, int places, Halves halves) {
    // Negated as unsigned, since the lowest 64-bit integer has no positive counterpart in the
    // signed type.
    std::uint64_t magnitude =
        n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::uint64_t scaled = magnitude;
    // No digits are lost here: 25 / 10^1 to 2 places becomes 250, later written "2.50".
    if (k <= places) {
        for (int i = k; i < places; ++i)
            scaled *= 10;
    } else {
        std::uint64_t divisor = 1;
        for (int i = places; i < k; ++i)
            divisor *= 10;
        scaled = magnitude / divisor;
        const std::uint64_t rest = magnitude % divisor;
        // Comparing twice the remainder with the divisor finds a half exactly. 2675 / 10^3 to 2
        // places leaves 267 and rest 5 of 10; 267 is odd, so both rules give 2.68. 125 / 10^3
        // leaves 12, which stays 0.12 to even but becomes 0.13 away from zero.
        if (2 * rest > divisor ||
            (2 * rest == divisor && (halves == Halves::AwayFromZero || scaled % 2 == 1)))
            ++scaled;
    }
    std::string digits = std::to_string(scaled);
    // Pads so that a digit stands before the point: 5 with 2 places becomes "005" and then "0.05".
    if (static_cast<int>(digits.size()) <= places)
        digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
    if (places > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
    // The sign is dropped once the digits round to zero, so "-0.00" never comes out.
    return (n < 0 && scaled != 0 ? "-" : "") + digits;
}

// n / 10^k written out in full without trailing zeros ("2.5", "20", "-0.001").
std::string exactPlain(std::int64_t n, int k) {
    // As many places as the number has, so nothing is rounded and the choice of halves has no
    // effect.
    std::string text = exactRounded(n, k, k, Halves::ToEven);
    // Zeros are stripped only after a point; without this test "20" would turn into "2".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

void checkMoney(double value) {
    static const QRegularExpression shape(QStringLiteral("^-?(0|[1-9][0-9]*),[0-9]{2}$"));
    const QString money = formatMoney(value);
    KORVANA_FUZZ_CHECK(shape.match(money).hasMatch()) << value << " shows as " << money;
    KORVANA_FUZZ_CHECK(money != QStringLiteral("-0,00")) << value;
    const std::optional<double> shown = readLocaleNumber(money);
    KORVANA_FUZZ_CHECK(shown.has_value()) << money;
    // In the replay build a failed check only records the failure and execution goes on, so the
    // empty optional must not be reached below.
    if (!shown)
        return;
    // Exact equality is right here: both sides parse the same decimal text, once with a comma and
    // once with a point.
    KORVANA_FUZZ_CHECK(*shown == readBack(QString::fromStdString(
                                     roundedDecimalText(value, 2, Halves::AwayFromZero))))
        << money;
    // Half a cent is the most that rounding may move a value; the rest allows for floating-point
    // error.
    KORVANA_FUZZ_CHECK(std::fabs(*shown - value) <= 0.005 * (1 + 1e-9) + slack(value))
        << value << " shows as " << money;
    // Amounts that show as 0,00 are left out, because their negatives show without a sign too.
    if (value > 0 && money != QStringLiteral("0,00"))
        KORVANA_FUZZ_CHECK(formatMoney(-value) == QLatin1Char('-') + money) << value;
}

void checkRounding(double value) {
    const double money = roundMoney(value);
    KORVANA_FUZZ_CHECK(std::fabs(money - value) <= 0.005 * (1 + 1e-9) + slack(value))
        << value << " -> " << money;
    // A total rounded once must not move when it is rounded again.
    KORVANA_FUZZ_CHECK(roundMoney(money) == money) << value << " -> " << money;
    KORVANA_FUZZ_CHECK(roundMoney(-value) == -money) << value;
    // A stored total shows as exactly the cents it was rounded to.
    KORVANA_FUZZ_CHECK(formatMoney(money) ==
                       withComma(roundedDecimalText(value, 2, Halves::ToEven)))
        << value << " stored as " << money << " shows as " << formatMoney(money);

    const double whole = roundWholeHalfEven(value);
    KORVANA_FUZZ_CHECK(std::floor(whole) == whole) << value << " -> " << whole;
    KORVANA_FUZZ_CHECK(std::fabs(whole - value) <= 0.5 * (1 + 1e-9) + slack(value))
        << value << " -> " << whole;
    KORVANA_FUZZ_CHECK(roundWholeHalfEven(whole) == whole) << value;
    KORVANA_FUZZ_CHECK(roundWholeHalfEven(-value) == -whole) << value;
}

void checkGeneral(double value) {
    // The first capture is the mantissa without its exponent. The pattern refuses a fraction that
    // ends in zero, such as "2,50", and a comma with no digits after it.
    static const QRegularExpression shape(
        QStringLiteral("^(-?(?:0|[1-9][0-9]*)(?:,[0-9]*[1-9])?)(?:E[+-][0-9]{2,3})?$"));
    const QString text = formatGeneral(value);
    const QRegularExpressionMatch match = shape.match(text);
    KORVANA_FUZZ_CHECK(match.hasMatch()) << value << " shows as " << text;
    if (!match.hasMatch())
        return;
    KORVANA_FUZZ_CHECK(significantDigits(match.captured(1)) <= 15) << value << " shows as " << text;
    if (value == 0)
        KORVANA_FUZZ_CHECK(text == QStringLiteral("0")) << text;
    const std::optional<double> shown = readLocaleNumber(text);
    KORVANA_FUZZ_CHECK(shown.has_value())
        << value << " shows as " << text << ", which does not read back";
    // The allowance is purely relative, so a zero must read back as exactly zero.
    if (shown)
        KORVANA_FUZZ_CHECK(std::fabs(*shown - value) <= std::fabs(value) * 1e-14)
            << value << " shows as " << text;
}

} // namespace

void checkNumberForms(double value) {
    if (!std::isfinite(value)) {
        // Nothing here may pass for a number.
        KORVANA_FUZZ_CHECK(!readLocaleNumber(formatMoney(value))) << formatMoney(value);
        KORVANA_FUZZ_CHECK(!readLocaleNumber(formatGeneral(value))) << formatGeneral(value);
        KORVANA_FUZZ_CHECK(!std::isfinite(roundMoney(value)) &&
                           !std::isfinite(roundWholeHalfEven(value)));
        // The checks below subtract and compare values, which means nothing for NaN or infinities.
        return;
    }
    checkMoney(value);
    checkRounding(value);
    checkGeneral(value);
}

void checkNumberOrder(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b))
        return;
    // Puts the smaller value first, so the checks below need only one direction.
    if (b < a)
        std::swap(a, b);
    KORVANA_FUZZ_CHECK(roundMoney(a) <= roundMoney(b)) << a << " " << b;
    KORVANA_FUZZ_CHECK(roundWholeHalfEven(a) <= roundWholeHalfEven(b)) << a << " " << b;
    const std::optional<double> shownA = readLocaleNumber(formatMoney(a));
    const std::optional<double> shownB = readLocaleNumber(formatMoney(b));
    // A mask that does not read back is left to checkMoney to report; here it only means there is
    // no order to compare.
    if (shownA && shownB)
        KORVANA_FUZZ_CHECK(*shownA <= *shownB) << a << " " << b;
}

void checkExactDecimal(std::int64_t n, int k) {
    double scale = 1;
    for (int i = 0; i < k; ++i)
        scale *= 10;
    // Within the documented limits both n and the power of ten are exact doubles, so this one
    // division gives the double nearest to the decimal, the same one that parsing its text would
    // give.
    const double value = static_cast<double>(n) / scale;
    // The three pairs are the roundings behind roundMoney, formatMoney and roundWholeHalfEven,
    // which are checked on the same value further down.
    for (const auto& [places, halves] :
         {std::pair{2, Halves::ToEven}, std::pair{2, Halves::AwayFromZero},
          std::pair{0, Halves::ToEven}}) {
        const std::string expected = exactRounded(n, k, places, halves);
        KORVANA_FUZZ_CHECK(roundedDecimalText(value, places, halves) == expected)
            << n << "/10^" << k << " to " << places << " places gives "
            << roundedDecimalText(value, places, halves) << ", not " << expected;
    }
    KORVANA_FUZZ_CHECK(formatMoney(value) == withComma(exactRounded(n, k, 2, Halves::AwayFromZero)))
        << value;
    KORVANA_FUZZ_CHECK(roundMoney(value) ==
                       std::strtod(exactRounded(n, k, 2, Halves::ToEven).c_str(), nullptr))
        << value;
    KORVANA_FUZZ_CHECK(roundWholeHalfEven(value) ==
                       std::strtod(exactRounded(n, k, 0, Halves::ToEven).c_str(), nullptr))
        << value;
    // Exponent forms start below 0.0001; above it the general form is the exact decimal.
    if (value == 0 || std::fabs(value) >= 1e-4)
        KORVANA_FUZZ_CHECK(formatGeneral(value) == withComma(exactPlain(n, k)))
            << value << " shows as " << formatGeneral(value) << ", not " << exactPlain(n, k);
}

} // namespace korvana::fuzz
