#pragma once

#include "store/session.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// A test re-runs its own binary as a child that does one operation on a data root and dies by
// SIGKILL part way through, so the parent can look at what the next start finds on disk.
//
// The child counts every change it makes to a file through the database engine (a write, a
// truncation, a sync, a deletion; the engine's own files and any copy it writes alike) from the
// moment it starts the operation. Killing it right after the n-th change, for every n, walks
// through every state the operation can leave on disk; a kill after a delay also lands between
// engine calls.

namespace korvana::test {

// Where a child is to die.
struct KillPoint {
    // Right after this many counted changes; 0 for none.
    long long afterChanges = 0;
    // The parent kills it this long after the child says the operation started.
    std::optional<std::chrono::microseconds> afterDelay;

    static KillPoint atChange(long long n) { return {n, std::nullopt}; }
    static KillPoint after(std::chrono::microseconds delay) { return {0, delay}; }
};

// What a child that ran to its end reports.
struct CleanRun {
    long long changes = 0;  // counted changes in the whole operation
    long long commitAt = 0; // the change that commits: the last deletion of a rollback journal
    std::chrono::microseconds took{0};
};

// The parent's side: runs the test named `childTest` (a gtest filter) of this binary as a child
// on the data root `root`.
class KilledChild {
public:
    KilledChild(QString childTest, QString root);

    // Runs the operation to its end; fails the test unless the child passed.
    CleanRun runClean();
    // Runs the child to be killed at `point`; true when it died by the signal.
    bool run(const KillPoint& point);

private:
    QString test_;
    QString root_;
};

// The child's side: start-up on the data root its parent named, under the change counting.
struct ChildSession {
    explicit ChildSession(const QString& dataRoot);
    QString root;
    Session session;
};
// Nothing when this process is not such a child (the test then skips).
std::unique_ptr<ChildSession> killedChildSession();

// Brackets the operation in the child: counting (and the kill the parent ordered) starts at
// construction; `finished()` writes the clean run's report.
class ChildOperation {
public:
    ChildOperation();
    void finished();
};

} // namespace korvana::test
