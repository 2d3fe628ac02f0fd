/*
 * Holds the firms in name order in entries_ and gives the view a second array, shown_, of
 * positions into it. Changes to the entries or the filter end in refilter(), which rebuilds shown_
 * inside a model reset. Row numbers passed in from outside count shown rows, so they go through
 * shownAt() to reach an entry. Folding for search is put off until a non-empty filter needs it.
 */
#include "ui/firms/firm_list.h"

#include "core/search.h"
#include "store/collation.h"
#include "store/firms.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace korvana {
namespace {

constexpr QChar kBetweenFields(u'\x1f');

// Equal keys fall back to the row id, so firms with the same name keep one fixed order: rows 7 and
// 12 under one key always stand as 7, 12.
bool before(const QByteArray& keyA, std::int64_t rowA, const QByteArray& keyB, std::int64_t rowB) {
    const int order = keyA.compare(keyB);
    return order != 0 ? order < 0 : rowA < rowB;
}

bool before(const FirmList::Entry& a, const FirmList::Entry& b) {
    return before(a.key, a.rowId, b.key, b.rowId);
}

} // namespace

QString FirmList::searchedOf(const Entry& entry) {
    QString searched;
    searched.reserve(entry.name.size() + entry.ico.size() + entry.okres.size() +
                     entry.ulice.size() + 3);
    searched += foldForSearch(entry.name);
    // The separator keeps a search from matching across the end of one field and the start of the
    // next.
    for (const QString* field : {&entry.ico, &entry.okres, &entry.ulice}) {
        searched += kBetweenFields;
        searched += foldForSearch(*field);
    }
    return searched;
}

FirmList::Entry FirmList::entryOf(const FirmListing& firm) {
    return {firm.rowId, firm.Firma, firm.ICO, firm.Okres, firm.Ulice, czechSortKey(firm.Firma), {}};
}

std::vector<FirmList::Entry> FirmList::reset(std::vector<Entry> entries) {
    beginResetModel();
    // After the swap the parameter holds the previous entries, which are returned instead of being
    // freed here.
    std::swap(entries_, entries);
    // The other fields and the folded texts come at the first search: a list nobody searches
    // needs none.
    fields_ = false;
    folded_ = false;
    refilter();
    endResetModel();
    return entries;
}

void FirmList::setSearchFields(const std::vector<FirmListing>& firms) {
    std::unordered_map<std::int64_t, const FirmListing*> byRow;
    byRow.reserve(firms.size());
    for (const FirmListing& firm : firms)
        byRow.emplace(firm.rowId, &firm);
    for (Entry& entry : entries_) {
        const auto found = byRow.find(entry.rowId);
        // An entry with no matching listing keeps the fields it had.
        if (found == byRow.end())
            continue;
        entry.ico = found->second->ICO;
        entry.okres = found->second->Okres;
        entry.ulice = found->second->Ulice;
    }
    fields_ = true;
    // Texts folded earlier lack the new fields, so refilter() must build them again.
    folded_ = false;
    beginResetModel();
    refilter();
    endResetModel();
}

void FirmList::update(std::int64_t rowId, const FirmListing* firm) {
    // The list changes by at most one entry in and one out; the view is told in one reset,
    // which keeps no row objects and costs no more than the rows it draws.
    beginResetModel();
    // Entries are ordered by key, not row id, so this is a linear scan. Removing the old entry
    // before inserting keeps a renamed firm from appearing twice.
    const auto old = std::find_if(entries_.begin(), entries_.end(),
                                  [rowId](const Entry& e) { return e.rowId == rowId; });
    if (old != entries_.end())
        entries_.erase(old);
    if (firm) {
        Entry entry = entryOf(*firm);
        // While folded_ is false the next search folds every entry, this one included; once it is
        // true, nothing else would fill this text.
        if (folded_)
            entry.searched = searchedOf(entry);
        const auto place =
            std::lower_bound(entries_.begin(), entries_.end(), entry,
                             [](const Entry& a, const Entry& b) { return before(a, b); });
        entries_.insert(place, std::move(entry));
    }
    refilter();
    endResetModel();
}

void FirmList::setFilter(const QString& text) {
    if (text == filter_)
        return;
    beginResetModel();
    filter_ = text;
    refilter();
    endResetModel();
}

void FirmList::refilter() {
    QString needle = foldForSearch(filter_.trimmed());
    // A separator typed or pasted into the filter could otherwise match across fields.
    needle.remove(kBetweenFields);
    shown_.clear();
    if (needle.isEmpty()) {
        shown_.resize(entries_.size());
        std::iota(shown_.begin(), shown_.end(), 0);
        return;
    }
    if (!folded_) {
        for (Entry& entry : entries_)
            entry.searched = searchedOf(entry);
        folded_ = true;
    }
    // With matches at positions 1 and 3, shown_ becomes {1, 3}, so view row 1 is entries_[3].
    // Ascending positions keep the name order.
    for (int i = 0; i < int(entries_.size()); ++i)
        if (entries_[std::size_t(i)].searched.contains(needle))
            shown_.push_back(i);
}

QStringList FirmList::allNames() const {
    QStringList names;
    names.reserve(qsizetype(entries_.size()));
    for (const Entry& entry : entries_)
        names.append(entry.name);
    return names;
}

// The pointer is into entries_, so it holds only until the entries next change.
const FirmList::Entry* FirmList::shownAt(int row) const {
    return row >= 0 && row < int(shown_.size()) ? &entries_[std::size_t(shown_[std::size_t(row)])]
                                                : nullptr;
}

QString FirmList::nameAt(int row) const {
    const Entry* entry = shownAt(row);
    return entry ? entry->name : QString();
}

std::int64_t FirmList::rowIdAt(int row) const {
    const Entry* entry = shownAt(row);
    return entry ? entry->rowId : 0;
}

// Among firms of the same name this finds the topmost shown one; rowOfRowId() tells them apart.
int FirmList::rowOfName(const QString& name) const {
    for (int row = 0; row < int(shown_.size()); ++row)
        if (shownAt(row)->name == name)
            return row;
    return -1;
}

int FirmList::rowOfRowId(std::int64_t rowId) const {
    for (int row = 0; row < int(shown_.size()); ++row)
        if (shownAt(row)->rowId == rowId)
            return row;
    return -1;
}

int FirmList::rowCount(const QModelIndex& parent) const {
    // A flat list: no row has children.
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant FirmList::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::EditRole) ||
        !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return nameAt(index.row());
}

} // namespace korvana
