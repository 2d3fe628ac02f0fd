#pragma once

#include "core/vat.h"
#include "store/invoices.h"
#include "store/items.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace korvana {

class Database;
class Document;
class Prompts;
class Session;

// The VAT of the items at one rate.
struct RateVat {
    double rate = 0;
    double vat = 0;
};

// The amounts of the VAT recapitulation, as the database sums them.
struct TaxSums {
    double base = 0;       // sum of CelkemBezDPH
    double reducedVat = 0; // VAT of the items at the reduced rate, 0 when none
    double basicVat = 0;   // the same at the basic rate
    // Rates present on the invoice that are neither current rate (the rates were changed after
    // the items were saved), ascending; each gets a row of its own so the VAT rows add up.
    std::vector<RateVat> otherVat;
    double total = 0; // sum of CelkemSDPH
};

// The recapitulation amounts of `items` (in creation order) for the current `rates`, each sum
// added up item by item in that order.
TaxSums taxSums(const std::vector<ItemRow>& items, const VatRates& rates);

// Everything the tax document prints.
struct TaxDocumentData {
    InvoiceRow invoice;
    std::vector<ItemRow> items; // in creation order
    TaxSums sums;
    VatRates rates;
};

// The tax document of `invoice` and its `items` (in creation order), with their sums. Every
// reader of a tax document, the ISDOC export of a period included, builds it here, so what is
// exported is what is printed.
TaxDocumentData taxDocumentOf(InvoiceRow invoice, std::vector<ItemRow> items,
                              const VatRates& rates);

// Reads invoice `number`, its items and their sums; nothing when there is no such invoice.
std::optional<TaxDocumentData> readTaxDocument(Database& db, std::int32_t number,
                                               const VatRates& rates);

// Lays out the tax document "DAŇOVÝ DOKLAD" on portrait pages: the header blocks, the ruling,
// the items table with the recapitulation and the amount to pay when there are items, and the
// footer on every page with `builtAt` as its date and time.
std::unique_ptr<Document> buildTaxDocument(const TaxDocumentData& data, const QDateTime& builtAt);

// NahledFaktury: reads invoice `number` with its items and sums under the hourglass, builds the
// tax document and shows it in the preview, which opens with the arrow back. Returns when the
// preview is closed; does nothing when the invoice does not exist.
void NahledFaktury(Session& session, Prompts& prompts, std::int32_t number, QWidget* parent);

} // namespace korvana
