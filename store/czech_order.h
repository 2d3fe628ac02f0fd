#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvana {

// Items put in Czech order by their collation keys (czechSortKey) in short pieces of work, so a
// long list can be ordered between events: the keys come a block at a time in the order the
// items were read, each block is sorted into a run as it comes, and the runs are then merged a
// pair at a time. Items whose keys are equal keep the order they were read in.
class CzechOrder {
public:
    // The next item's key. Its bytes are not copied: they must stay where they are while the
    // order is used (moving the QByteArray keeps them).
    void add(const QByteArray& key);
    // Sorts the keys added since the last block into a run of their own.
    void endBlock();
    // Whether the runs are merged into one, in order.
    bool sorted() const { return runs_.size() <= 2; }
    // Merges the next two runs (while not sorted()); returns where the merged pair ends, a
    // measure of how far the merging has got.
    std::size_t mergeNext();
    // The number of items added.
    std::size_t size() const { return places_.size(); }
    // Once sorted(): which item, counted in the order they were added, stands at `place`.
    std::size_t indexAt(std::size_t place) const { return std::size_t(places_[place].index); }
    void clear();

private:
    // An item's place: the first sixteen bytes of its key as two numbers (names of one trade
    // share their first word), so most comparisons never reach the key itself, and the key's
    // bytes for those that do.
    struct Place {
        std::uint64_t head = 0, next = 0;
        const char* key = nullptr;
        int size = 0;
        int index = 0;
    };
    static bool before(const Place& a, const Place& b);

    std::vector<Place> places_;        // sorted runs, merged pairwise
    std::vector<std::size_t> runs_{0}; // where each run of places_ begins, and its end
    std::size_t nextMerge_ = 0;        // in runs_, the pair to merge next on this pass
    std::vector<std::size_t> merged_;  // the run starts of the next pass
};

} // namespace korvana
