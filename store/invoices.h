#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvana {

class Database;

// One row of Faktury as the header editor writes it: the number and its 21 text columns of the
// first layout, then the due date (empty on every invoice from before it was added).
struct InvoiceRow {
    std::int32_t IDFaktury = 0;
    QString FirmaD, UliceD, PSCD, OkresD, ICOD, DICD, Tel1D, FaxD, KodBankyD, CisloUctuD, BankaD;
    QString FirmaO, UliceO, PSCO, OkresO, ICOO, DICO;
    QString DatumVystaveni, DatumUZP, ZpusobPlatby, WebD;
    QString DatumSplatnosti; // short date, as DatumVystaveni
    bool operator==(const InvoiceRow&) const = default;
};

// What the invoice search box looks at of one invoice.
struct InvoiceSearchRow {
    std::int32_t IDFaktury = 0;
    QString FirmaO, ICOO, DatumVystaveni;
};

// What says whether an invoice is overdue: its due and paid dates (short dates, maybe empty).
struct InvoiceDueRow {
    std::int32_t IDFaktury = 0;
    QString DatumSplatnosti, DatumUhrady;
};

// Faktury, keyed by IDFaktury.
class InvoiceStore {
public:
    explicit InvoiceStore(Database& db) : db_(db) {}

    // Every invoice number, ascending.
    std::vector<std::int32_t> numbers() const;
    // The numbers at positions offset .. offset + limit - 1 of that order.
    std::vector<std::int32_t> numbers(int offset, int limit) const;
    int count() const;
    // The position in that order of the first invoice numbered `number`, or of the first one
    // after it when there is none; found on the index without reading the numbers before it.
    int position(std::int32_t number) const;
    std::optional<InvoiceRow> find(std::int32_t number) const;
    // Reads in slices, in the order of the numbers: the rows numbered above `after`, about
    // `limit` of them. A slice holds every row of the numbers it holds (a file from elsewhere
    // may give one number to several rows), so the next one goes on above its last number.
    std::vector<InvoiceSearchRow> searchRows(std::int64_t after, int limit) const;
    std::vector<InvoiceDueRow> dueRows(std::int64_t after, int limit) const;
    // The rows numbered `number` (none when there is no such invoice).
    std::vector<InvoiceSearchRow> searchRowsOf(std::int32_t number) const;
    std::vector<InvoiceDueRow> dueRowsOf(std::int32_t number) const;
    bool exists(std::int32_t number) const;
    // The highest number plus one, 1 for an empty table.
    std::int64_t nextNumber() const;
    // The payment method of the invoice with the highest number; nothing for an empty table.
    std::optional<QString> lastPaymentMethod() const;

    void insert(const InvoiceRow& invoice);
    // Rewrites the row numbered `oldNumber`; when the number changes, its items move along in
    // the same transaction, so none is left under a number nobody can open. Throws
    // RecordChangedElsewhere when there is no such row.
    void update(std::int32_t oldNumber, const InvoiceRow& invoice);
    // Writes `header` as a new invoice and copies every item of invoice `from` to it, each with
    // its stored totals and in its order, in one transaction: the copy is whole or absent.
    void insertCopy(const InvoiceRow& header, std::int32_t from);
    // The paid date of the invoice (short date); empty while it is unpaid or when there is no
    // such invoice. Kept apart from InvoiceRow: the header editor never touches it.
    QString paidDate(std::int32_t number) const;
    // Sets the paid date (empty: not paid). Throws RecordChangedElsewhere when there is no such
    // invoice.
    void setPaidDate(std::int32_t number, const QString& date);
    // Deletes the invoice and all its items in one transaction. Throws RecordChangedElsewhere,
    // deleting nothing, when there is no such invoice.
    void remove(std::int32_t number);

private:
    Database& db_;
};

} // namespace korvana
