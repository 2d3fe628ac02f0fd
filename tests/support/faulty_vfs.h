#pragma once

#include <ostream>

namespace korvana::test {

// One injected failure: the n-th write (or sync) after arming returns `code`, and with `lasting`
// every one after it too (a disk that stays full); n = 0 never fails, which counts the writes and
// syncs of a clean run.
struct Fault {
    enum class Kind { Write, Sync };
    Kind kind = Kind::Write;
    int n = 0;
    int code = 0; // SQLITE_IOERR_WRITE or SQLITE_FULL for writes, SQLITE_IOERR_FSYNC for syncs
    bool lasting = false;
};
void PrintTo(const Fault& fault, std::ostream* os);

// A database engine file layer over the default "unix" one that can fail one write or one sync.
// While an object lives it is the engine's default, so every file opened meanwhile (the program's
// own database, its journal, temporary files, attached files, a VACUUM INTO target) goes through
// it, and keeps doing so after the object is gone, passing everything through unchanged. Writes
// and syncs are counted across all those files together. One object at a time, and none while
// another hook of the wrapped file layer is in use.
class FaultyVfs {
public:
    FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;
    // Puts "unix" back as the default and disarms.
    ~FaultyVfs();

    // Starts counting from zero with `fault` armed.
    void arm(const Fault& fault);
    // Counting goes on, nothing more fails.
    void disarm();

    int writes() const;
    int syncs() const;
    // Whether the armed fault has fired since arm(), once or more.
    bool fired() const;
};

} // namespace korvana::test
