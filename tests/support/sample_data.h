#pragma once

#include "core/vat.h"
#include "store/firms.h"

#include <cstdint>
#include <vector>

namespace korvana {
class Database;
}

// Volume data for benchmarks and for tests that need many rows: realistic Czech firms (names with
// diacritics and "ch", streets, PSČ, IČO with a valid check digit, DIČ, banks) and invoices with
// items at both rates, all written through the store code. The same seed gives the same rows on
// every machine: the random source is std::mt19937, whose sequence the standard fixes, and
// nothing here relies on a library's distribution.
namespace korvana::sample {

struct Size {
    int firms = 10'000;
    int invoices = 20'000;
    // The average item count of an invoice; neighbouring invoices differ from it by the same
    // amount in opposite directions, so the total is exact. Invoice 1 has exactly this many.
    int itemsPerInvoice = 10;
    // When above 0: one more invoice, numbered invoices + 1, with this many items.
    int largeInvoiceItems = 0;
};

// A small business that has invoiced daily for ten years.
inline constexpr Size kDecade{};
// Ten times the decade: the largest address book and archive the program is measured on.
inline constexpr Size kTenDecades{100'000, 200'000, 10, 0};

struct Summary {
    int firms = 0;
    int invoices = 0;
    std::int64_t items = 0;
    std::int32_t typicalInvoice = 0; // holds exactly itemsPerInvoice items; 0 when no invoices
    std::int32_t largeInvoice = 0;   // 0 when none was asked for
};

// `count` distinct firms (no two names equal without regard to case), in the order generated.
std::vector<FirmRow> firms(int count, std::uint32_t seed);

// Writes `size` into the empty tables of `db` in one transaction. Item totals are computed the
// way the item editor computes them, at `rates`.
Summary fill(Database& db, const Size& size, std::uint32_t seed, VatRates rates = {});

} // namespace korvana::sample
