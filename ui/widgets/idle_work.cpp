/*
 * Drives a caller's step function from a zero-interval timer, with finish() and runFor() as direct
 * ways into the same loop, runSteps(). The flag running_ decides whether steps may run, and a
 * static set of the live objects lets cancelAll() reach them.
 */
#include "ui/widgets/idle_work.h"

#include "ui/application.h"

#include <QApplication>
#include <QElapsedTimer>

#include <exception>
#include <unordered_set>
#include <utility>

namespace korvana {
namespace {

std::unordered_set<IdleWork*>& allWork() {
    static std::unordered_set<IdleWork*> all;
    return all;
}

} // namespace

IdleWork::IdleWork(Step step, QObject* parent) : QObject(parent), step_(std::move(step)) {
    // A zero timer fires once the event queue is empty: input and painting go first.
    timer_.setInterval(0);
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, &IdleWork::slice);
    allWork().insert(this);
}

IdleWork::~IdleWork() {
    allWork().erase(this);
}

void IdleWork::cancelAll() {
    // cancel() leaves the set itself unchanged, so the loop stays valid.
    for (IdleWork* work : allWork())
        work->cancel();
}

void IdleWork::start() {
    running_ = true;
    timer_.start();
}

void IdleWork::cancel() {
    running_ = false;
    timer_.stop();
}

void IdleWork::finish() {
    if (!running_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runSteps(-1);
    QApplication::restoreOverrideCursor();
    if (ok)
        Q_EMIT done();
}

void IdleWork::runFor(int budgetMs) {
    // runSteps() also returns true when its time is up; running_ is then still set, and done() has
    // to wait.
    if (running_ && runSteps(budgetMs) && !running_)
        Q_EMIT done();
}

void IdleWork::slice() {
    if (runSteps(kSliceMs) && !running_)
        Q_EMIT done();
}

bool IdleWork::runSteps(int budgetMs) {
    QElapsedTimer clock;
    clock.start();
    try {
        while (running_) {
            if (!step_()) {
                // Stops before done() is emitted, so a slot connected to it may call start()
                // again.
                cancel();
                return true;
            }
            if (budgetMs >= 0 && clock.elapsed() >= budgetMs)
                return true;
        }
    } catch (...) {
        cancel();
        handleFailure(std::current_exception());
        return false;
    }
    return true;
}

} // namespace korvana
