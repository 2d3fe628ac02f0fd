#include "ui/firms/firm_load.h"

#include "store/collation.h"
#include "store/firms.h"

#include <algorithm>
#include <iterator>

namespace korvana {

void FirmLoad::restart() {
    state_ = db_.fileState();
    phase_ = Phase::Read;
    afterRowId_ = 0;
    read_.clear();
    order_.clear();
    built_.clear();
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
        order_.mergeNext();
        if (order_.sorted())
            phase_ = Phase::Build;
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
        phase_ = order_.sorted() ? Phase::Build : Phase::Merge;
        return;
    }
    afterRowId_ = block.back().rowId;
    read_.reserve(read_.size() + block.size());
    for (FirmListing& firm : block) {
        QByteArray key = czechSortKey(firm.Firma);
        // The key's bytes stay where they are when read_ grows: only the arrays move.
        order_.add(key);
        read_.push_back({firm.rowId, std::move(firm.Firma), {}, {}, {}, std::move(key), {}});
    }
    order_.endBlock();
}

void FirmLoad::buildBlock() {
    if (built_.empty())
        built_.reserve(order_.size());
    const std::size_t end = std::min(order_.size(), built_.size() + 4 * std::size_t(kBlock));
    for (std::size_t i = built_.size(); i < end; ++i)
        built_.push_back(std::move(read_[order_.indexAt(i)]));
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
