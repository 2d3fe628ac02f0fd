#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace korvana {

// The two process-wide VAT rates in whole percent; by default the rates in force since 2024.
struct VatRates {
    std::int16_t reduced = 12;
    std::int16_t basic = 21;
};

// An item's stored totals; part of the data format, computed once when the item is saved.
struct ItemTotals {
    double withoutVat = 0; // CelkemBezDPH
    double withVat = 0;    // CelkemSDPH
};

// product = count × price; without VAT = product rounded to 2 decimals (halves to even); with VAT
// = (without VAT × (rate/100 + 1)) rounded the same way.
ItemTotals computeItemTotals(double count, double unitPrice, int ratePercent);

// A rate typed in the user's locale, rounded down; nothing when it is not a number or leaves the
// 16-bit range.
std::optional<std::int16_t> readVatRate(const QString& text);

} // namespace korvana
