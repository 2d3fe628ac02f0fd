#include "store/czech_order.h"

#include <algorithm>
#include <cstring>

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

void CzechOrder::add(const QByteArray& key) {
    places_.push_back(
        {bytesOf(key, 0), bytesOf(key, 8), key.constData(), int(key.size()), int(places_.size())});
}

void CzechOrder::endBlock() {
    std::sort(places_.begin() + std::ptrdiff_t(runs_.back()), places_.end(), &CzechOrder::before);
    runs_.push_back(places_.size());
}

bool CzechOrder::before(const Place& a, const Place& b) {
    if (a.head != b.head)
        return a.head < b.head;
    if (a.next != b.next)
        return a.next < b.next;
    const int c = std::memcmp(a.key, b.key, std::size_t(std::min(a.size, b.size)));
    if (c != 0)
        return c < 0;
    // Equal names stand in the order they were read.
    return a.size != b.size ? a.size < b.size : a.index < b.index;
}

std::size_t CzechOrder::mergeNext() {
    if (nextMerge_ == 0)
        merged_.assign(1, 0);
    const std::size_t i = nextMerge_ + 2;
    const std::size_t end = runs_[i];
    std::inplace_merge(places_.begin() + std::ptrdiff_t(runs_[i - 2]),
                       places_.begin() + std::ptrdiff_t(runs_[i - 1]),
                       places_.begin() + std::ptrdiff_t(end), &CzechOrder::before);
    merged_.push_back(end);
    nextMerge_ = i;
    if (i + 2 >= runs_.size()) {
        // The pass is done; a run left without a partner goes on as it is.
        if (i + 1 < runs_.size())
            merged_.push_back(runs_.back());
        runs_ = std::move(merged_);
        merged_.clear();
        nextMerge_ = 0;
    }
    return end;
}

void CzechOrder::clear() {
    places_.clear();
    runs_.assign(1, 0);
    nextMerge_ = 0;
    merged_.clear();
}

} // namespace korvana
