/*
 * Builds two in-memory digests of the invoices, one of unpaid and overdue numbers and one of
 * folded search rows, slice by slice as idle work. The base class holds the position readUpTo_ and
 * has the derived class load the rows above it with readAfter(); a full slice moves the position
 * on, a short one sets it to kAll. For a number at or below the position, update() calls reread()
 * to replace its rows. Both digests stay sorted by number, which their binary searches rely on.
 */
#include "ui/invoices/invoice_facts.h"

#include "core/dates.h"
#include "store/invoices.h"
#include "store/items.h"
#include "ui/widgets/idle_work.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvana {

InvoiceFacts::InvoiceFacts(Database& db, QObject* parent) : QObject(parent), db_(db) {
    work_ = new IdleWork([this] { return readSlice(); }, this);
}

InvoiceFacts::~InvoiceFacts() = default;

void InvoiceFacts::reset() {
    work_->cancel();
    clear();
    // At the lowest value covers() is false for every number, so update() leaves an invoice to the
    // slice that will reach it.
    readUpTo_ = std::numeric_limits<std::int64_t>::min();
}

void InvoiceFacts::reload() {
    reset();
    start();
}

void InvoiceFacts::start() {
    if (!known())
        work_->start();
}

void InvoiceFacts::finish() {
    if (known())
        return;
    start();
    work_->finish();
}

void InvoiceFacts::readFor(int budgetMs) {
    if (known())
        return;
    start();
    work_->runFor(budgetMs);
}

void InvoiceFacts::pause() {
    work_->cancel();
}

bool InvoiceFacts::readSlice() {
    if (known())
        return false;
    const std::optional<Read> read = readAfter(readUpTo_, rowsPerSlice_);
    // With 256 rows a slice, a table of exactly 256 counts as full and takes a second, empty read
    // to end.
    if (read && read->rows >= std::size_t(rowsPerSlice_)) {
        readUpTo_ = read->last;
        Q_EMIT advanced();
        return true;
    }
    // A short read was the end: no step more only to find nothing.
    readUpTo_ = kAll;
    // Stopped before the signals go out, since a listener to becameKnown() may start another
    // reader.
    work_->cancel();
    Q_EMIT advanced();
    Q_EMIT becameKnown();
    return false;
}

void InvoiceFacts::update(std::int32_t number) {
    if (covers(number))
        reread(number);
}

// today_ is declared before day_, so it is already filled when day_ is initialised by calling it.
OverdueFacts::OverdueFacts(Database& db, std::function<QDate()> today, QObject* parent)
    : InvoiceFacts(db, parent), today_(std::move(today)), day_(today_()) {}

bool OverdueFacts::isUnpaid(std::int32_t number) const {
    return std::binary_search(unpaid_.begin(), unpaid_.end(), number);
}

void OverdueFacts::clear() {
    unpaid_.clear();
    overdueCents_.clear();
    overdueTotalCents_ = 0;
    day_ = today_();
}

bool OverdueFacts::takeIn(std::int32_t number, const QString& due, const QString& paid) {
    if (!paid.isEmpty())
        return false;
    // An invoice with two unpaid rows stands here twice; reread() removes the whole run.
    unpaid_.insert(std::upper_bound(unpaid_.begin(), unpaid_.end(), number), number);
    // A due date that is no date cannot have passed; one stored by another program without the
    // leading zeros still counts.
    std::optional<QDate> dueDate = dates_.read(due);
    if (!dueDate)
        dueDate = readTypedDate(due);
    // Strictly earlier: an invoice due on day_ itself is not overdue yet.
    return dueDate && *dueDate < day_;
}

void OverdueFacts::addOverdue(std::int32_t number, double withVat) {
    // Each invoice counts to the haléř, so a sum of thousands of them stays exact.
    const std::int64_t cents = std::llround(withVat * 100);
    // The number must not be in the map already: emplace would keep the old cents while the total
    // still grew.
    overdueCents_.emplace(number, cents);
    overdueTotalCents_ += cents;
}

std::optional<InvoiceFacts::Read> OverdueFacts::readAfter(std::int64_t after, int limit) {
    const std::vector<InvoiceDueRow> rows = InvoiceStore(db()).dueRows(after, limit);
    if (rows.empty())
        return std::nullopt;
    // takeIn() runs first for each row, so a repeated number is still counted as unpaid but listed
    // here once.
    std::vector<std::int32_t> overdue;
    for (const InvoiceDueRow& row : rows)
        if (takeIn(row.IDFaktury, row.DatumSplatnosti, row.DatumUhrady) &&
            (overdue.empty() || overdue.back() != row.IDFaktury))
            overdue.push_back(row.IDFaktury);
    // Only the overdue invoices need their items, for the total. Where most of the slice is
    // overdue, one read sums the items of its whole range; a few are summed one by one.
    const ItemStore items(db());
    // More than a quarter is enough: of 256 rows, 65 overdue take the range read, 64 the single
    // ones.
    if (overdue.size() * 4 > rows.size()) {
        const auto sums = items.withVatByInvoice(after, rows.back().IDFaktury);
        auto sum = sums.begin();
        for (const std::int32_t number : overdue) {
            while (sum != sums.end() && sum->first < number)
                ++sum;
            addOverdue(number, sum != sums.end() && sum->first == number ? sum->second : 0);
        }
    } else {
        for (const std::int32_t number : overdue) {
            const std::optional<InvoiceSums> sums = items.sums(number);
            addOverdue(number, sums ? sums->withVat : 0);
        }
    }
    return Read{rows.back().IDFaktury, rows.size()};
}

void OverdueFacts::reread(std::int32_t number) {
    const auto [from, to] = std::equal_range(unpaid_.begin(), unpaid_.end(), number);
    unpaid_.erase(from, to);
    // Subtracts the very cents that were added, so the total does not drift over many updates.
    if (const auto found = overdueCents_.find(number); found != overdueCents_.end()) {
        overdueTotalCents_ -= found->second;
        overdueCents_.erase(found);
    }
    bool overdue = false;
    // takeIn() stands left of the || so that it also runs for the rows after an overdue one.
    for (const InvoiceDueRow& row : InvoiceStore(db()).dueRowsOf(number))
        overdue = takeIn(row.IDFaktury, row.DatumSplatnosti, row.DatumUhrady) || overdue;
    if (overdue) {
        const std::optional<InvoiceSums> sums = ItemStore(db()).sums(number);
        addOverdue(number, sums ? sums->withVat : 0);
    }
}

namespace {

SearchableInvoice searchable(const InvoiceSearchRow& row, const ShortDateReader& dates) {
    return {row.IDFaktury, foldForSearch(row.FirmaO), foldForSearch(row.ICOO),
            dates.read(row.DatumVystaveni).value_or(QDate())};
}

bool byNumber(const SearchableInvoice& a, const SearchableInvoice& b) {
    return a.number < b.number;
}

} // namespace

std::optional<InvoiceFacts::Read> SearchFacts::readAfter(std::int64_t after, int limit) {
    const std::vector<InvoiceSearchRow> rows = InvoiceStore(db()).searchRows(after, limit);
    for (const InvoiceSearchRow& row : rows)
        rows_.push_back(searchable(row, dates_));
    if (rows.empty())
        return std::nullopt;
    return Read{rows.back().IDFaktury, rows.size()};
}

void SearchFacts::reread(std::int32_t number) {
    const SearchableInvoice key{number, {}, {}, {}};
    const auto [from, to] = std::equal_range(rows_.begin(), rows_.end(), key, byNumber);
    // erase() gives the place where the number belongs even when no row matched, and stepping past
    // each insert keeps the rows in the order read.
    auto at = rows_.erase(from, to);
    for (const InvoiceSearchRow& row : InvoiceStore(db()).searchRowsOf(number))
        at = std::next(rows_.insert(at, searchable(row, dates_)));
}

} // namespace korvana
