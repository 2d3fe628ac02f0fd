#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace korvana {

class Database;

// One row of Polozky. `rowId` is the row's own identity in the file, so an operation acts on the
// row the user chose even when two items share a name.
struct ItemRow {
    std::int64_t rowId = 0;
    std::int32_t IDFaktury = 0;
    double IDPolozky = 0; // creation moment in seconds
    QString NazevPolozky;
    double PocetMJ = 0;
    QString MJ;
    double CenaZaMJ = 0;
    double DPH = 0;
    double CelkemBezDPH = 0;
    double CelkemSDPH = 0;
};

// The sums over one invoice's items that the panel and the tax document show.
struct InvoiceSums {
    double withoutVat = 0; // sum of CelkemBezDPH
    double withVat = 0;    // sum of CelkemSDPH
};

// Polozky: the items of an invoice in creation order (IDPolozky, ties by insertion order).
class ItemStore {
public:
    explicit ItemStore(Database& db) : db_(db) {}

    std::vector<ItemRow> ofInvoice(std::int32_t invoice) const;
    // The items of every invoice numbered `first` to `last`, by invoice and in each invoice's
    // creation order: a range of invoices read in one query.
    std::vector<ItemRow> ofInvoices(std::int32_t first, std::int32_t last) const;
    // Nothing when the invoice has no items.
    std::optional<InvoiceSums> sums(std::int32_t invoice) const;
    // The sum of CelkemSDPH of each invoice numbered above `after` and up to `last` that has
    // items, by number: one read for a range of invoices.
    std::vector<std::pair<std::int32_t, double>> withVatByInvoice(std::int64_t after,
                                                                  std::int32_t last) const;

    std::optional<ItemRow> find(std::int64_t rowId) const;
    // The first item of the invoice with that name, in creation order.
    std::optional<ItemRow> findByName(std::int32_t invoice, const QString& name) const;

    // Writes every column but rowId; returns the new row's identity. Throws
    // RecordChangedElsewhere, writing nothing, when no invoice has the item's number.
    std::int64_t insert(const ItemRow& item);
    // Rewrites the row `item.rowId` of invoice `item.IDFaktury`, all columns but IDFaktury and
    // IDPolozky. Throws RecordChangedElsewhere when that row or that invoice is gone, or the row
    // has moved to another invoice.
    void update(const ItemRow& item);
    // Throws RecordChangedElsewhere when there is no such row.
    void remove(std::int64_t rowId);

private:
    Database& db_;
};

} // namespace korvana
