// The main queue on the Qt event loop: delays in order and never early, background work off the
// main thread with its completion back on it.
#include "adapters/qt/QtMainQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Turns the event loop by hand, up to 10 ms at a time, until the condition holds or 5 seconds are
// over. The result is the condition itself, so a queue that never delivers fails the test instead
// of hanging it.
template <typename Condition>
bool RunUntil(Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

TEST(QtMainQueue, DelaysRunInOrderAndNeverEarly) {
    QtMainQueue queue;
    ASSERT_EQ(&Queue::Main(), &queue);
    std::vector<std::pair<int, double>> runs;
    const double start = queue.now();
    // Queued longest delay first: running in the order of the calls would give 2, 1, 0 instead of
    // 0, 1, 2.
    queue.after(0.06, [&] { runs.push_back({2, queue.now() - start}); });
    queue.after(0.03, [&] { runs.push_back({1, queue.now() - start}); });
    queue.async([&] { runs.push_back({0, queue.now() - start}); });
    ASSERT_TRUE(RunUntil([&] { return runs.size() == 3; }));
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_EQ(runs[1].first, 1);
    EXPECT_EQ(runs[2].first, 2);
    EXPECT_GE(runs[1].second, 0.03);
    EXPECT_GE(runs[2].second, 0.06);
}

TEST(QtMainQueue, BackgroundWorkComesBackToTheMainThread) {
    QtMainQueue queue;
    // Atomic because the background work writes it on another thread; doneOn is set by the
    // completion, expected on this one.
    std::atomic<bool> offMain = false;
    QThread* doneOn = nullptr;
    queue.background([&] { offMain = QThread::currentThread() != qApp->thread(); },
                     [&] { doneOn = QThread::currentThread(); });
    ASSERT_TRUE(RunUntil([&] { return doneOn != nullptr; }));
    EXPECT_TRUE(offMain);
    EXPECT_EQ(doneOn, qApp->thread());
}

} // namespace
