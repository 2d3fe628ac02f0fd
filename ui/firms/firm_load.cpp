#include "ui/firms/firm_load.h"

#include "store/collation.h"
#include "store/firms.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace korvana {
namespace {

// Eight bytes of the key from `from` on, big end first, so that numbers compare as the bytes do.
std::uint64_t bytesOf(const QByteArray& key, qsizetype from) {
    std::uint64_t bytes = 0;
    for (qsizetype i = from; i < from + 8; ++i)
        bytes = (bytes << 8) | (i < key.size() ? std::uint8_t(key[i]) : 0u);
    return bytes;
}

} // namespace

void FirmLoad::restart() {
    state_ = db_.fileState();
    phase_ = Phase::Read;
    afterRowId_ = 0;
    read_.clear();
    order_.clear();
    runs_.assign(1, 0);
    merged_.clear();
    nextMerge_ = 0;
    built_.clear();
}

bool FirmLoad::before(const Place& a, const Place& b) {
    if (a.head != b.head)
        return a.head < b.head;
    if (a.next != b.next)
        return a.next < b.next;
    const int c = std::memcmp(a.key, b.key, std::size_t(std::min(a.size, b.size)));
    if (c != 0)
        return c < 0;
    // Names the collation holds equal stand in the order of their rows.
    return a.size != b.size ? a.size < b.size : a.index < b.index;
}

bool FirmLoad::step() {
    if (phase_ == Phase::Ready)
        return false;
    if (db_.fileState() != state_) {
        // What was read may be out of date: the list shows one moment of the file, or none.
        restart();
        ++restarts_;
    }
    switch (phase_) {
    case Phase::Read:
        readBlock();
        break;
    case Phase::Merge:
        mergeOnce();
        break;
    case Phase::Build:
        buildBlock();
        break;
    case Phase::Ready:
        break;
    }
    return phase_ != Phase::Ready;
}

void FirmLoad::readBlock() {
    std::vector<FirmListing> block = FirmStore(db_).nameListingAfter(afterRowId_, kBlock);
    if (block.empty()) {
        phase_ = runs_.size() > 2 ? Phase::Merge : Phase::Build;
        return;
    }
    afterRowId_ = block.back().rowId;
    read_.reserve(read_.size() + block.size());
    for (FirmListing& firm : block) {
        QByteArray key = czechSortKey(firm.Firma);
        // The key's bytes stay where they are when read_ grows: only the arrays move.
        order_.push_back({bytesOf(key, 0), bytesOf(key, 8), key.constData(), int(key.size()),
                          int(read_.size())});
        read_.push_back({firm.rowId, std::move(firm.Firma), {}, {}, {}, std::move(key), {}});
    }
    const auto from = order_.begin() + std::ptrdiff_t(runs_.back());
    std::sort(from, order_.end(), &FirmLoad::before);
    runs_.push_back(order_.size());
}

void FirmLoad::mergeOnce() {
    // One pass merges the runs two by two; a run left without a partner goes on as it is.
    if (nextMerge_ == 0)
        merged_.assign(1, 0);
    const std::size_t i = nextMerge_ + 2;
    if (i < runs_.size()) {
        std::inplace_merge(order_.begin() + std::ptrdiff_t(runs_[i - 2]),
                           order_.begin() + std::ptrdiff_t(runs_[i - 1]),
                           order_.begin() + std::ptrdiff_t(runs_[i]), &FirmLoad::before);
        merged_.push_back(runs_[i]);
        nextMerge_ = i;
        return;
    }
    if (runs_.size() % 2 == 0)
        merged_.push_back(runs_.back());
    runs_ = std::move(merged_);
    merged_.clear();
    nextMerge_ = 0;
    if (runs_.size() <= 2)
        phase_ = Phase::Build;
}

void FirmLoad::buildBlock() {
    if (built_.empty())
        built_.reserve(order_.size());
    const std::size_t end = std::min(order_.size(), built_.size() + 4 * std::size_t(kBlock));
    for (std::size_t i = built_.size(); i < end; ++i)
        built_.push_back(std::move(read_[std::size_t(order_[i].index)]));
    if (built_.size() == order_.size()) {
        read_.clear();
        order_.clear();
        phase_ = Phase::Ready;
    }
}

void FirmLoad::discard(std::vector<FirmList::Entry> old) {
    // In blocks of their own, each freed whole: freeing a large array makes the allocator gather
    // every small block freed before it, which for a hundred thousand names takes a slice and
    // more at once.
    constexpr std::size_t kBlockSize = 4 * std::size_t(kBlock);
    for (std::size_t from = 0; from < old.size(); from += kBlockSize) {
        const auto first = old.begin() + std::ptrdiff_t(from);
        const auto last = old.begin() + std::ptrdiff_t(std::min(old.size(), from + kBlockSize));
        discarded_.emplace_back(std::make_move_iterator(first), std::make_move_iterator(last));
    }
}

bool FirmLoad::release() {
    if (!discarded_.empty())
        discarded_.pop_back();
    return !discarded_.empty();
}

std::vector<FirmList::Entry> FirmLoad::take() {
    std::vector<FirmList::Entry> entries = std::move(built_);
    built_.clear();
    return entries;
}

} // namespace korvana
