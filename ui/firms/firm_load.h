#pragma once

#include "store/czech_order.h"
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
    void readBlock();
    void buildBlock();

    Database& db_;
    Database::FileState state_;
    Phase phase_ = Phase::Read;
    std::int64_t afterRowId_ = 0;
    std::vector<FirmList::Entry> read_; // in the order of their rows
    CzechOrder order_;                  // of read_, by the entries' keys
    std::vector<FirmList::Entry> built_;
    std::vector<std::vector<FirmList::Entry>> discarded_;
    int restarts_ = 0;
};

} // namespace korvana
