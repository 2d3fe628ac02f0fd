#pragma once

#include "store/database.h"
#include "ui/firms/firm_list.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvana {

// Every firm's name read and put in Czech order in short steps, for an IdleWork: a hundred
// thousand names take a quarter of a second, which no single event may. The steps read the rows
// a block at a time in the order of their rows, make each name's collation key, order each
// block as it comes and then merge the blocks. What it gives is one state of the file: when
// anything was written between two steps (by this program or by another), it starts over.
class FirmLoad {
public:
    explicit FirmLoad(Database& db) : db_(db) { restart(); }

    // Drops what was read and begins again with the next step.
    void restart();
    // One short piece of the work; false once the list is ready (take() it).
    bool step();
    bool ready() const { return phase_ == Phase::Ready; }
    // The firms in Czech order, once ready; the load is empty afterwards.
    std::vector<FirmList::Entry> take();
    // A list no longer shown, freed a block at a time by release(): a hundred thousand firms
    // take longer to free than a slice may.
    void discard(std::vector<FirmList::Entry> old);
    // Frees one block of what was discarded; false once nothing is left.
    bool release();
    // How many times the load started over because the file changed (for tests).
    int restarts() const { return restarts_; }

    // Rows read per step: well under a millisecond of reading and keys.
    static constexpr int kBlock = 1024;

private:
    enum class Phase { Read, Merge, Build, Ready };
    // A name's place: the first sixteen bytes of its key as two numbers (names of one trade
    // share their first word), so most comparisons of the sort never reach the key itself, and
    // the key's bytes for those that do.
    struct Place {
        std::uint64_t head = 0, next = 0;
        const char* key = nullptr;
        int size = 0;
        int index = 0; // in read_, which is in the order of the rows
    };
    static bool before(const Place& a, const Place& b);
    void readBlock();
    void mergeOnce();
    void buildBlock();

    Database& db_;
    Database::FileState state_;
    Phase phase_ = Phase::Read;
    std::int64_t afterRowId_ = 0;
    std::vector<FirmList::Entry> read_; // in the order of their rows
    std::vector<Place> order_;          // sorted runs, merged pairwise
    std::vector<std::size_t> runs_;     // where each sorted run of order_ begins, and its end
    std::size_t nextMerge_ = 0;         // the pair of runs to merge next on this pass
    std::vector<std::size_t> merged_;   // the run starts of the next pass
    std::vector<FirmList::Entry> built_;
    std::vector<std::vector<FirmList::Entry>> discarded_;
    int restarts_ = 0;
};

} // namespace korvana
