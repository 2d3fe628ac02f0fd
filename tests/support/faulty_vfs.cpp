/*
 * Counts the writes and syncs that reach the wrapped file layer and returns an error code for the
 * chosen ones instead of carrying them out in full. Arming resets one shared state, the hook
 * consults and advances it, and the object's accessors read it back, so the object itself holds no
 * data.
 */
#include "faulty_vfs.h"

#include "support/wrapped_vfs.h"

#include <sqlite3.h>

namespace korvana::test {
namespace {

struct State {
    bool armed = false;
    Fault fault;
    int writes = 0;
    int syncs = 0;
    bool fired = false;
};
State state;

// Whether this write or sync is the one to fail.
bool failsNow(Fault::Kind kind, int count) {
    const Fault& f = state.fault;
    // With n = 3, counts 1 and 2 pass, 3 fails, and 4 onwards fail too if the fault is lasting.
    if (!state.armed || f.n == 0 || f.kind != kind || count < f.n || (count > f.n && !f.lasting))
        return false;
    state.fired = true;
    return true;
}

int faultyChange(const FileChange& change) {
    switch (change.kind()) {
    case FileChange::Kind::Write:
        // The counter advances before the test, so the first write after arming is number 1, and
        // failed writes are counted as well.
        if (failsNow(Fault::Kind::Write, ++state.writes)) {
            // A disk that fills up takes the first part of the write and no more.
            if (state.fault.code == SQLITE_FULL && change.amount() > 1)
                change.performPart(change.amount() / 2);
            return state.fault.code;
        }
        break;
    case FileChange::Kind::Sync:
        if (failsNow(Fault::Kind::Sync, ++state.syncs))
            return state.fault.code;
        break;
    case FileChange::Kind::Truncate:
    case FileChange::Kind::Delete:
        break;
    }
    return change.perform();
}

} // namespace

void PrintTo(const Fault& fault, std::ostream* os) {
    *os << (fault.kind == Fault::Kind::Write ? "write " : "sync ") << fault.n << " fails with "
        << sqlite3_errstr(fault.code) << " (" << fault.code << ")"
        << (fault.lasting ? ", and every later one" : "");
}

FaultyVfs::FaultyVfs() {
    state = {};
    wrapFileLayer(faultyChange);
}

FaultyVfs::~FaultyVfs() {
    unwrapFileLayer();
    state.armed = false;
}

void FaultyVfs::arm(const Fault& fault) {
    state = {true, fault, 0, 0, false};
}
void FaultyVfs::disarm() {
    state.armed = false;
}
int FaultyVfs::writes() const {
    return state.writes;
}
int FaultyVfs::syncs() const {
    return state.syncs;
}
bool FaultyVfs::fired() const {
    return state.fired;
}

} // namespace korvana::test
