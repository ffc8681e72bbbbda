/*
 * Checks a main queue whose clock moves only when a test moves it, so delayed work can be tested
 * without waiting. While a ManualQueue lives it is Queue::Main(), and KitAfter schedules onto it.
 * advance() moves the clock and runs what falls due on the way, while drain() runs what is due
 * already and leaves the time alone. Blocks run inside those calls, so the locals they capture by
 * reference must outlive them.
 */
#include "fakes/ManualQueue.h"

#include "texts/After.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

TEST(ManualQueue, KitAfterBlocksRunInOrderAtTheirTimes) {
    ManualQueue queue;
    std::vector<std::pair<std::string, double>> ran;
    KitAfter([&] { ran.emplace_back("second", queue.now()); }, 1.8);
    KitAfter([&] { ran.emplace_back("first", queue.now()); }, 0.9);

    queue.advance(0.899);
    EXPECT_TRUE(ran.empty());
    queue.advance(0.001);
    ASSERT_EQ(ran.size(), 1u);
    // The clock stops at each block's due time on the way: the second block reads 1.8, though the
    // call ends at 10.9.
    queue.advance(10);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].first, "first");
    EXPECT_EQ(ran[1].first, "second");
    EXPECT_DOUBLE_EQ(ran[0].second, 0.9);
    EXPECT_DOUBLE_EQ(ran[1].second - ran[0].second, 0.9);
    EXPECT_DOUBLE_EQ(queue.now(), 10.9);
}

TEST(ManualQueue, EqualTimesRunInSchedulingOrderAndSpacedDelaysAddUpExactly) {
    ManualQueue queue;
    std::vector<int> order;
    std::vector<double> times;
    for (int i = 0; i < 5; ++i)
        queue.after(1.0, [&, i] { order.push_back(i); });
    // A chain of 0.45 s steps, each scheduled by the one before it while advancing.
    std::function<void(int)> step = [&](int left) {
        times.push_back(queue.now());
        // left is copied because the parameter is gone when the block runs.
        if (left > 0) KitAfter([&, left] { step(left - 1); }, 0.45);
    };
    queue.async([&] { step(3); });
    queue.advance(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    // Compared without tolerance, so a clock that gathered rounding errors over the steps would
    // fail.
    EXPECT_EQ(times, (std::vector<double>{0, 0.45, 0.9, 1.35}));
}

TEST(ManualQueue, ABlockRunsEvenAfterWhatScheduledItHasGone) {
    ManualQueue queue;
    bool ran = false;
    bool stale = true;
    {
        auto screen = std::make_shared<int>(1);
        std::weak_ptr<int> weak = screen;
        KitAfter(
            [&, weak] {
                ran = true;
                stale = weak.expired();
            },
            0.5);
    }
    queue.advance(0.5);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(stale);
}

TEST(ManualQueue, OddDelaysRunAsSoonAsPossibleAndBackgroundWorkReturnsOnTheQueue) {
    ManualQueue queue;
    std::vector<std::string> steps;
    KitAfter([&] { steps.push_back("negative"); }, -3);
    KitAfter([&] { steps.push_back("nan"); }, std::nan(""));
    // The work runs at once, inside this call; its follow-up waits on the queue behind the two odd
    // delays, which count as due now.
    queue.background([&] { steps.push_back("work"); }, [&] { steps.push_back("then"); });
    EXPECT_EQ(steps, std::vector<std::string>{"work"});
    queue.drain();
    EXPECT_EQ(steps, (std::vector<std::string>{"work", "negative", "nan", "then"}));
    EXPECT_EQ(queue.pending(), 0u);
    EXPECT_DOUBLE_EQ(queue.now(), 0.0);
}

TEST(ManualQueue, UninstallsItselfWhenGone) {
    bool ran = false;
    {
        ManualQueue queue;
        EXPECT_EQ(&Queue::Main(), &queue);
    }
    KitAfter([&] { ran = true; }, 0); // goes to the idle default, which never runs it
    ManualQueue next;
    next.advance(1);
    EXPECT_FALSE(ran);
}
