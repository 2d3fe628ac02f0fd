#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Number masks and number reading. Every number the program shows or reads goes through here, so
// what the user sees is exactly what is rounded and stored.
//
// Halfway cases are decided on the value's decimal form rounded to 15 significant digits: 2.475
// held in binary just below itself still counts as a half.
namespace korvana {

enum class Halves { ToEven, AwayFromZero };

// The value rounded to `places` decimals, written with '.' and exactly `places` decimals
// ("-0.38", "12.50", "3"). A result of zero carries no sign.
std::string roundedDecimalText(double value, int places, Halves halves);

// Rounds to two decimals, halves to the even neighbour (0.125 -> 0.12, 0.375 -> 0.38).
double roundMoney(double value);

// Rounds to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundWholeHalfEven(double value);

// Money mask "0.00": two decimals, halves away from zero, locale decimal separator, no grouping.
QString formatMoney(double value);

// The money mask with the locale's group separator between thousands ("1 234 567,89"), for a
// total read at a glance rather than typed back.
QString formatMoneyGrouped(double value);

// General number form: 15 significant digits, no trailing zeros, locale decimal separator,
// no grouping (20, 2,5, 0,3).
QString formatGeneral(double value);

// Invoice number mask "00000000000" (7 -> 00000000007).
QString formatInvoiceNumber(std::int64_t number);

// Reads a number the way BASIC's Val does: blanks, tabs and line feeds are ignored, then an
// optional sign, digits, '.' decimals and an E/D exponent are read up to the first character that
// cannot continue the number. A text that does not start with a number gives 0.
double basicVal(QStringView text);

// The invoice number typed into a text: Val, then halves to even. Nothing when the result is 0 or
// does not fit a signed 32-bit integer.
std::optional<std::int32_t> readInvoiceNumber(QStringView text);

// The selected invoice as the lists hold it: leading decimal digits of the text, 0 when empty.
std::int32_t invoiceNumberOfListText(QStringView text);

// A number typed in the user's locale (decimal comma in Czech settings), without group
// separators. Nothing when the text is empty or is not a number in that format.
std::optional<double> readLocaleNumber(const QString& text);

} // namespace korvana
