#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace korvana {

// Work too long for one event, done a slice at a time while the window is idle, so reading ten
// years of data never freezes it. What needs the result before it is done calls finish(), which
// does the rest at once under the hourglass.
//
// `step` does a bounded piece of work and returns whether any is left; it is called repeatedly
// within one slice until the slice's time is used up. A step that throws stops the work and goes
// to the one failure handler, as a command's failure does.
class IdleWork : public QObject {
    Q_OBJECT
public:
    using Step = std::function<bool()>;
    IdleWork(Step step, QObject* parent);
    ~IdleWork() override;

    // Runs the steps on the next idle moments, until one says the work is done; work under way
    // goes on (what the steps fill is the caller's, which resets it to begin anew).
    void start();
    // Runs what is left now; nothing when the work is done or was never started.
    void finish();
    // Runs steps now for about `budgetMs` (one step at least), then goes on in the idle moments;
    // nothing when the work is done or was never started.
    void runFor(int budgetMs);
    // Drops the work under way: no more steps, no done().
    void cancel();
    bool running() const { return running_; }
    // Drops all work under way: a failure ends the program, and its message box must not see
    // more reads fail behind it.
    static void cancelAll();

    // How long one slice may take: well under a frame, so typing stays smooth.
    static constexpr int kSliceMs = 8;

Q_SIGNALS:
    // The last step has run (from a slice or from finish()).
    void done();

private:
    void slice();
    // Runs steps until `budgetMs` is used (negative: until the work is done); false on a failure.
    bool runSteps(int budgetMs);

    Step step_;
    QTimer timer_;
    bool running_ = false;
};

} // namespace korvana
