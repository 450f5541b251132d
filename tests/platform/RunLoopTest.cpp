/*
 * Tests the main run loop on a manual clock, along with the timers, delayed calls and notification
 * center built on it. Posted work runs in order and only when the loop is drained or turned.
 * Timers due on the clock come next, and idle work runs only in a turn where nothing else was
 * ready. Time moves only through advanceBy, which fires timers in due order, including timers
 * scheduled during the step. SetUp and TearDown reset the loop so that no queued work or timer
 * outlives a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace norvi {
namespace {

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTesting();
        RunLoop::main().useManualClock();
    }
    void TearDown() override { RunLoop::main().resetForTesting(); }
};

TEST_F(RunLoopTest, PostNeverRunsInlineAndKeepsOrder) {
    std::vector<int> seen;
    // post never runs work inline; it only queues it.
    RunLoop::main().post([&] { seen.push_back(1); });
    RunLoop::main().post([&] { seen.push_back(2); });
    EXPECT_TRUE(seen.empty());
    RunLoop::main().drainPosted();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(RunLoopTest, IdleWorkWaitsForATurnInWhichNothingElseWasReady) {
    std::vector<std::string> seen;
    RunLoop& loop = RunLoop::main();
    loop.postIdle([&] { seen.push_back("idle"); });
    loop.post([&] { seen.push_back("posted"); });
    loop.schedule(0, [&] { seen.push_back("timer"); });
    // Posted work and due timers go first; draining posted work never runs idle work.
    loop.drainPosted();
    EXPECT_EQ(seen, (std::vector<std::string>{"posted"}));
    // With posted work gone, this turn runs the zero-delay timer, and the idle work waits because
    // something was ready.
    loop.runOnce(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"posted", "timer"}));
    // Nothing else is ready now, so the idle work finally runs.
    loop.runOnce(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"posted", "timer", "idle"}));
    // Idle work queued by idle work waits for a later quiet turn; a reset drops it.
    loop.postIdle([&] { loop.postIdle([&] { seen.push_back("again"); }); });
    loop.runOnce(0);
    // Idle work queued by running idle work is not run in that same turn.
    EXPECT_EQ(loop.pendingIdleCount(), 1u);
    loop.resetForTesting();
    loop.runOnce(0);
    // The reset dropped the queued "again" work, so the last entry is still "idle".
    EXPECT_EQ(seen.back(), "idle");
}

TEST_F(RunLoopTest, PostFromAnotherThreadWakesTheLoop) {
    bool ran = false;
    std::thread t([&] { RunLoop::main().post([&] { ran = true; }); });
    t.join();
    // The post made on the other thread is already queued, so this turn finds it and runs it
    // within the 1.0 wait.
    EXPECT_TRUE(RunLoop::main().runOnce(1.0));
    EXPECT_TRUE(ran);
}

TEST_F(RunLoopTest, ManualClockFiresTimersInDueOrder) {
    std::vector<std::string> seen;
    RunLoop::main().schedule(2.0, [&] { seen.push_back("b"); });
    RunLoop::main().schedule(1.0, [&] {
        seen.push_back("a");
        // Work scheduled while advancing still fires when it falls inside the step.
        RunLoop::main().schedule(0.5, [&] { seen.push_back("a2"); });
    });
    RunLoop::main().schedule(3.0, [&] { seen.push_back("late"); });
    // "a" fires at 1.0 and schedules "a2" for 1.5, still inside the step; "b" fires at 2.0, and
    // "late" at 3.0 stays pending.
    RunLoop::main().advanceBy(2.5);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a2", "b"}));
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 1u);
}

TEST_F(RunLoopTest, RepeatingTimerStopsWhenInvalidatedOrDropped) {
    int fired = 0;
    auto timer = Timer::scheduled(1.0, true, [&](Timer&) { ++fired; });
    RunLoop::main().advanceBy(3.0);
    // A 1.0 repeat within 3.0 of time fires three times.
    EXPECT_EQ(fired, 3);
    timer->invalidate();
    RunLoop::main().advanceBy(3.0);
    EXPECT_EQ(fired, 3);

    auto dropped = Timer::scheduled(1.0, true, [&](Timer&) { ++fired; });
    // Dropping the last handle cancels the timer just as invalidate does.
    dropped.reset();
    RunLoop::main().advanceBy(3.0);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
}

TEST_F(RunLoopTest, DelayedCallIsCancelledWithItsHandleAndWeakOwnerIsRespected) {
    int calls = 0;
    {
        // The call is cancelled when its handle is destroyed at the end of this scope.
        DelayedCall call(1.0, [&] { ++calls; });
    }
    auto owner = std::make_shared<int>(7);
    performAfterDelay(std::weak_ptr<int>(owner), 1.0, [&](int&) { ++calls; });
    // The owner has expired before the delay ends, so the work is skipped.
    owner.reset();
    RunLoop::main().advanceBy(2.0);
    EXPECT_EQ(calls, 0);
}

TEST(NotificationCenterTest, RemovalByTokenByObserverAndDuringDelivery) {
    auto& nc = NotificationCenter::defaultCenter();
    nc.resetForTesting();
    int a = 0, b = 0;
    int ownerA, ownerB;
    NotificationCenter::Token ta = nc.addObserver(&ownerA, "x", [&](const Notification& n) {
        ++a;
        EXPECT_EQ(n.object.value_or(""), "3");
        // ownerB is removed while "x" is being delivered, and it is not called for that same post.
        nc.removeObserver(&ownerB, "x");  // removed before its turn: not called
    });
    nc.addObserver(&ownerB, "x", [&](const Notification&) { ++b; });
    nc.postNotification("x", "3");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // Removing by token takes ownerA out too, so no observers remain.
    nc.removeObserver(ta);
    nc.postNotification("x");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(nc.observerCount(), 0u);
}

}  // namespace
}  // namespace norvi
