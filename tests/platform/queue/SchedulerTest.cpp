#include "platform/queue/ManualScheduler.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QtCore/QThread>

#include <atomic>
#include <memory>
#include <vector>

using lumo::ManualScheduler;

TEST(ManualScheduler, RunsDelaysInDueOrderOnlyWhenTimeReachesThem)
{
    ManualScheduler clock;
    std::vector<int> ran;
    lumo::runOnMainQueueAfter(0.7, [&] { ran.push_back(7); });
    lumo::runOnMainQueueAfter(0.2, [&] { ran.push_back(2); });
    lumo::runOnMainQueueAfter(0.2, [&] { ran.push_back(3); }); // same due time keeps call order

    clock.advance(0.19);
    EXPECT_TRUE(ran.empty());
    clock.advance(0.01);
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
    clock.advance(0.5);
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 7}));
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(ManualScheduler, TaskScheduledWhileAdvancingRunsWhenItFallsInsideTheStep)
{
    ManualScheduler clock;
    std::vector<double> at;
    lumo::runOnMainQueueAfter(0.5, [&] {
        at.push_back(clock.now());
        lumo::runOnMainQueueAfter(0.5, [&] { at.push_back(clock.now()); });
        lumo::runOnMainQueueAfter(2.0, [&] { at.push_back(clock.now()); });
    });
    clock.advance(1.0);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_DOUBLE_EQ(at[0], 0.5);
    EXPECT_DOUBLE_EQ(at[1], 1.0);
    EXPECT_EQ(clock.pendingCount(), 1u);
}

TEST(ManualScheduler, DropsTaskWhoseContextIsGone)
{
    ManualScheduler clock;
    bool ran = false;
    auto screen = std::make_unique<QObject>();
    lumo::runOnMainQueueAfter(0.7, [&] { ran = true; }, screen.get());
    screen.reset();
    clock.advance(1.0);
    EXPECT_FALSE(ran);
}

TEST(MainQueue, BackgroundWorkHopsBackToTheMainThread)
{
    std::atomic<bool> ranInBackground{false};
    bool ranOnMain = false;
    lumo::runOnBackgroundQueue([&] {
        ranInBackground = !lumo::isMainThread();
        lumo::runOnMainQueue([&] { ranOnMain = lumo::isMainThread(); });
    });
    ASSERT_TRUE(lumo::test::waitUntil([&] { return ranOnMain; }));
    EXPECT_TRUE(ranInBackground);
}

TEST(MainQueue, RealTimerDelayFiresWithoutAManualClock)
{
    bool ran = false;
    lumo::runOnMainQueueAfter(0.01, [&] { ran = true; });
    EXPECT_TRUE(lumo::test::waitUntil([&] { return ran; }, 2000));
}
