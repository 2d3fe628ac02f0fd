/*
 * Runs IdleWork on a step function that counts its own calls, so the count tells how much work has
 * been done. The step returns true while more is left, and the done signal is counted apart from
 * it. Tests start the work, then let the event loop run it or call finish(), which completes it
 * before returning.
 */
#include "ui/application.h"
#include "ui/widgets/idle_work.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace korvana;

namespace {

// Counts to `steps`, one per step, each step taking `stepMs`; a step may throw at `failAt`.
struct Counter {
    int steps = 0, count = 0, done = 0, failAt = -1, stepMs = 0;
    // The step captures `this`, so a Counter has to stay where it was built.
    IdleWork work{[this] {
                      // Tested before the increment: with failAt 10 the eleventh call throws and
                      // count stays at 10; -1 never matches.
                      if (count == failAt)
                          throw std::runtime_error("read failed");
                      if (stepMs > 0)
                          QTest::qSleep(stepMs);
                      return ++count < steps;
                  },
                  nullptr};
    explicit Counter(int total) : steps(total) {
        QObject::connect(&work, &IdleWork::done, [this] { ++done; });
    }
};

} // namespace

TEST(IdleWorkTest, RunsInSlicesWhileIdleAndSaysOnceWhenDone) {
    Counter c(40);
    c.stepMs = 1; // five times a slice in all
    c.work.start();
    EXPECT_EQ(c.count, 0) << "nothing before the event loop is idle";
    QCoreApplication::processEvents();
    EXPECT_GT(c.count, 0);
    EXPECT_LT(c.count, c.steps) << "one slice does not run it all";
    EXPECT_TRUE(c.work.running());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.work.running(); }, 20'000));
    EXPECT_EQ(c.count, c.steps);
    EXPECT_EQ(c.done, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.done, 1);
}

TEST(IdleWorkTest, FinishDoesTheRestNowAndCancelOrRestartDropsWhatIsUnderWay) {
    Counter c(50);
    c.work.finish();
    EXPECT_EQ(c.count, 0) << "never started";
    c.work.start();
    c.work.finish();
    EXPECT_EQ(c.count, 50);
    EXPECT_EQ(c.done, 1);

    // start() does not touch this count; left at 50, the next step would return false at once.
    c.count = 0;
    c.work.start();
    c.work.cancel();
    QCoreApplication::processEvents();
    c.work.finish();
    EXPECT_EQ(c.count, 0);
    EXPECT_EQ(c.done, 1);

    c.work.start();
    c.work.start();
    c.work.finish();
    EXPECT_EQ(c.count, 50);
    EXPECT_EQ(c.done, 2) << "one restart, one end";
}

TEST(IdleWorkTest, AFailingStepStopsTheWorkAndGoesToTheFailureHandler) {
    QString reported;
    const Application::FatalHandler before =
        Application::setFatalHandler([&](const QString& text) { reported = text; });
    Counter c(50);
    c.failAt = 10;
    c.work.start();
    c.work.finish();
    // Put back before the checks, since the handler refers to the local `reported`.
    Application::setFatalHandler(before);
    EXPECT_EQ(c.count, 10);
    EXPECT_FALSE(c.work.running());
    EXPECT_EQ(c.done, 0);
    EXPECT_TRUE(reported.contains(QStringLiteral("read failed"))) << reported.toStdString();
}
