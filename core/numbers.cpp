#include "core/numbers.h"

#include <QLocale>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <locale.h>

namespace korvana {
namespace {

// The texts built and read here always have a '.' decimal point. The C library's conversions
// follow LC_NUMERIC instead, which QApplication sets from the environment on Unix: in Czech
// settings snprintf would write "12,34" and strtod would read "12.34" as 12. Within this scope
// they use the C locale, on this thread only.
class CNumericScope {
public:
    CNumericScope() : previous_(uselocale(cLocale())) {}
    ~CNumericScope() { uselocale(previous_); }
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    static locale_t cLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t previous_;
};

// Adds one unit in the last place of a string of decimal digits; may grow by one digit.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    std::string grown(1, '1');
    grown += digits;
    digits.swap(grown);
}

QString withLocaleDecimalPoint(const std::string& text) {
    QString result = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    result.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return result;
}

// A magnitude as d.dddddddddddddde+XX: 15 significant digits, rounded to nearest. Just below the
// largest double that rounding would leave the double range, so there the digits are cut
// instead and still read back as a finite number.
std::string fifteenDigits(double magnitude) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", magnitude);
    if (!std::isinf(std::strtod(buf, nullptr)))
        return buf;
    std::snprintf(buf, sizeof buf, "%.16e", magnitude);
    std::string text = buf;
    text.erase(16, text.find('e') - 16);
    return text;
}

} // namespace

std::string roundedDecimalText(double value, int places, Halves halves) {
    const CNumericScope cNumbers;
    if (!std::isfinite(value))
        return value > 0 ? "inf" : (value < 0 ? "-inf" : "nan");

    const std::string scientific = fifteenDigits(std::fabs(value));
    std::string digits;
    digits.reserve(15);
    const char* p = scientific.c_str();
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    }
    const int exponent = std::atoi(p + 1);

    // Digits kept: those before the decimal point plus `places` after it.
    const int kept = exponent + 1 + places;
    std::string result; // digits of |value| × 10^places, rounded
    if (value == 0 || kept < 0) {
        result.push_back('0');
    } else if (kept >= static_cast<int>(digits.size())) {
        result = digits + std::string(static_cast<size_t>(kept) - digits.size(), '0');
    } else {
        result = digits.substr(0, static_cast<size_t>(kept));
        const std::string rest = digits.substr(static_cast<size_t>(kept));
        const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) !=
                                                                       std::string::npos);
        const bool exactlyHalf = rest[0] == '5' && !aboveHalf;
        bool up = aboveHalf;
        if (exactlyHalf) {
            const bool lastOdd = !result.empty() && ((result.back() - '0') % 2 == 1);
            up = halves == Halves::AwayFromZero || lastOdd;
        }
        if (result.empty())
            result.push_back('0');
        if (up)
            incrementDigits(result);
    }

    // Insert the decimal point `places` digits from the right, keeping one digit before it.
    if (static_cast<int>(result.size()) <= places) {
        std::string padded(static_cast<size_t>(places) + 1 - result.size(), '0');
        padded += result;
        result.swap(padded);
    }
    const size_t integerDigits = result.size() - static_cast<size_t>(places);
    const size_t firstNonZero = std::min(result.find_first_not_of('0'), integerDigits - 1);
    const bool isZero = result.find_first_not_of('0') == std::string::npos;

    std::string text;
    text.reserve(result.size() + 2);
    if (value < 0 && !isZero)
        text.push_back('-');
    text.append(result, firstNonZero, integerDigits - firstNonZero);
    if (places > 0) {
        text.push_back('.');
        text.append(result, integerDigits, static_cast<size_t>(places));
    }
    return text;
}

double roundMoney(double value) {
    const CNumericScope cNumbers;
    return std::strtod(roundedDecimalText(value, 2, Halves::ToEven).c_str(), nullptr);
}

double roundWholeHalfEven(double value) {
    const CNumericScope cNumbers;
    return std::strtod(roundedDecimalText(value, 0, Halves::ToEven).c_str(), nullptr);
}

QString formatMoney(double value) {
    return withLocaleDecimalPoint(roundedDecimalText(value, 2, Halves::AwayFromZero));
}

QString formatMoneyGrouped(double value) {
    const std::string text = roundedDecimalText(value, 2, Halves::AwayFromZero);
    const std::size_t sign = text.front() == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    const QString group = QLocale().groupSeparator();
    QString result = QString::fromLatin1(text.data(), qsizetype(sign));
    for (std::size_t i = sign; i < point; ++i) {
        if (i > sign && (point - i) % 3 == 0)
            result += group;
        result += QLatin1Char(text[i]);
    }
    return result + withLocaleDecimalPoint(text.substr(point));
}

QString formatGeneral(double value) {
    if (value == 0)
        return QStringLiteral("0");
    const CNumericScope cNumbers;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string text = buf;
    if (std::isfinite(value) && std::isinf(std::strtod(buf, nullptr))) {
        // Only just below the largest double: its cut digits, without trailing zeros.
        text = fifteenDigits(std::fabs(value));
        const size_t e = text.find('e');
        const size_t last = text.find_last_not_of('0', e - 1);
        const size_t kept = text[last] == '.' ? last : last + 1;
        text.erase(kept, e - kept);
        if (value < 0)
            text.insert(0, 1, '-');
    }
    // Exponent forms as BASIC writes them: 1E-05, 1E+15.
    if (const size_t e = text.find('e'); e != std::string::npos)
        text[e] = 'E';
    return withLocaleDecimalPoint(text);
}

QString formatInvoiceNumber(std::int64_t number) {
    // The magnitude in unsigned arithmetic: the most negative number has no positive counterpart.
    const qulonglong magnitude =
        number < 0 ? 0 - static_cast<qulonglong>(number) : static_cast<qulonglong>(number);
    const QString digits = QStringLiteral("%1").arg(magnitude, 11, 10, QLatin1Char('0'));
    return number < 0 ? QStringLiteral("-") + digits : digits;
}

double basicVal(QStringView text) {
    std::string compact;
    compact.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        compact.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f');
    }

    std::string number;
    size_t i = 0;
    auto digitsAt = [&](size_t from) {
        size_t j = from;
        while (j < compact.size() && compact[j] >= '0' && compact[j] <= '9')
            ++j;
        return j - from;
    };
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
        number.push_back(compact[i++]);
    size_t n = digitsAt(i);
    number.append(compact, i, n);
    i += n;
    bool anyDigit = n > 0;
    if (i < compact.size() && compact[i] == '.') {
        n = digitsAt(i + 1);
        number.push_back('.');
        number.append(compact, i + 1, n);
        i += 1 + n;
        anyDigit = anyDigit || n > 0;
    }
    if (!anyDigit)
        return 0;
    if (i < compact.size() &&
        (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-'))
            exponent.push_back(compact[j++]);
        n = digitsAt(j);
        if (n > 0) {
            exponent.append(compact, j, n);
            number += exponent;
        }
    }
    const CNumericScope cNumbers;
    return std::strtod(number.c_str(), nullptr);
}

std::optional<std::int32_t> readInvoiceNumber(QStringView text) {
    const double n = roundWholeHalfEven(basicVal(text));
    if (!std::isfinite(n) || n == 0 || n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(n);
}

std::int32_t invoiceNumberOfListText(QStringView text) {
    const double n = basicVal(text);
    if (!std::isfinite(n) || n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(n);
}

std::optional<double> readLocaleNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A group separator is refused: in the C locale "12,345" would read as twelve thousand,
    // where the user most likely meant a decimal comma.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace korvana
