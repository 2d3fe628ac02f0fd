#pragma once

#include "core/dates.h"
#include "core/search.h"

#include <QDate>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace korvana {

class Database;
class IdleWork;

// What the invoice list knows of every invoice beyond its number, read a slice at a time while
// the window is idle (ten years of invoices take longer than a frame) and then kept up to date
// one invoice at a time as invoices are written, never read whole again.
//
// The state covers exactly the invoices numbered up to the last number read; an invoice written
// above it is read by a later slice as it then is, so a write between two slices is counted once
// and as written.
class InvoiceFacts : public QObject {
    Q_OBJECT
public:
    InvoiceFacts(Database& db, QObject* parent);
    ~InvoiceFacts() override;

    // Forgets everything and starts reading anew on the next idle moments.
    void reload();
    // Forgets everything; nothing is read until start() or finish().
    void reset();
    // Reads on while the window is idle, unless all is read.
    void start();
    // Reads what is left now, under the hourglass.
    void finish();
    // Reads now for about `budgetMs`, then goes on while the window is idle.
    void readFor(int budgetMs);
    // Stops reading until start(), keeping what is read.
    void pause();
    // Whether every invoice has been read.
    bool known() const { return readUpTo_ == kAll; }
    // Every invoice numbered up to this one has been read (all of them once known).
    std::int64_t readUpTo() const { return readUpTo_; }
    // Invoice `number` was saved, copied, deleted or paid: it is read again when its place has
    // been read already; a later slice reads it otherwise.
    void update(std::int32_t number);

    // One bounded read: the next invoices, up to `rowsPerSlice()` of them. False when every
    // invoice has been read. The idle work runs it; tests run it by hand.
    bool readSlice();
    void setRowsPerSlice(int rows) { rowsPerSlice_ = rows; }

Q_SIGNALS:
    // More invoices have been read: readUpTo() has grown.
    void advanced();
    // Every invoice has now been read.
    void becameKnown();

protected:
    Database& db() { return db_; }
    bool covers(std::int32_t number) const { return number <= readUpTo_; }
    // Empties the state.
    virtual void clear() = 0;
    // What one read took in: the highest number read and how many rows there were.
    struct Read {
        std::int32_t last;
        std::size_t rows;
    };
    // Reads the invoices numbered above `after`, about `limit` of them, into the state (all of
    // each number); nothing when there were none. Fewer than `limit` rows were the last ones.
    virtual std::optional<Read> readAfter(std::int64_t after, int limit) = 0;
    // Takes invoice `number` out of the state and reads it in again as it now is.
    virtual void reread(std::int32_t number) = 0;

private:
    Database& db_;
    IdleWork* work_ = nullptr;
    // Above every number: all is read.
    static constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();
    std::int64_t readUpTo_ = std::numeric_limits<std::int64_t>::min();
    int rowsPerSlice_ = 256;
};

// Which invoices are unpaid and which of them are overdue today (their due date passed, no paid
// date), with the overdue ones' total with VAT.
class OverdueFacts final : public InvoiceFacts {
    Q_OBJECT
public:
    OverdueFacts(Database& db, std::function<QDate()> today, QObject* parent);

    // The unpaid invoices' numbers, in the list's order.
    const std::vector<std::int32_t>& unpaid() const { return unpaid_; }
    bool isUnpaid(std::int32_t number) const;
    bool isOverdue(std::int32_t number) const { return overdueCents_.contains(number); }
    int overdueCount() const { return int(overdueCents_.size()); }
    // The sum of the overdue invoices' totals with VAT, each to the haléř.
    double overdueTotal() const { return double(overdueTotalCents_) / 100; }
    // Whether the figures are of another day than today: past midnight they are read again.
    bool stale() const { return day_ != today_(); }
    // Past midnight other invoices may have fallen due: everything is read again.
    void keepToday() {
        if (stale())
            reload();
    }

private:
    void clear() override;
    std::optional<Read> readAfter(std::int64_t after, int limit) override;
    void reread(std::int32_t number) override;
    // Counts one row among the unpaid ones when it has no paid date; whether it is overdue (its
    // total is added once per invoice by the caller, after all its rows).
    bool takeIn(std::int32_t number, const QString& due, const QString& paid);
    void addOverdue(std::int32_t number, double withVat);

    std::function<QDate()> today_;
    ShortDateReader dates_;
    QDate day_;
    std::vector<std::int32_t> unpaid_;
    std::unordered_map<std::int32_t, std::int64_t> overdueCents_;
    std::int64_t overdueTotalCents_ = 0;
};

// What the invoice search box compares of every invoice, folded once as it is read.
class SearchFacts final : public InvoiceFacts {
    Q_OBJECT
public:
    using InvoiceFacts::InvoiceFacts;
    // In the list's order.
    const std::vector<SearchableInvoice>& rows() const { return rows_; }

private:
    void clear() override { rows_.clear(); }
    std::optional<Read> readAfter(std::int64_t after, int limit) override;
    void reread(std::int32_t number) override;

    ShortDateReader dates_;
    std::vector<SearchableInvoice> rows_;
};

} // namespace korvana
