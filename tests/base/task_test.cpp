/*
 * Drives coroutine tasks, delays and posted calls by hand through MainThread::Pump, whose argument
 * moves on the time that delays wait for, so no test sleeps. The fixture gathers the failures that
 * nobody awaited into one string, and small coroutines supply the chains, errors and endless
 * loops. A waiting coroutine resumes inside a pump, not inside the call that completes what it
 * waits for, so tests pump first and look afterwards.
 */
#include "base/task.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "base/lifetime.hpp"
#include "base/log.hpp"

namespace base {
namespace {

constexpr TimeSpan kSecond = TimeSpan::FromSeconds(1);

class Tasks : public testing::Test {
protected:
    Tasks() {
        lifetime_ += UnobservedTaskFailure().Subscribe(
            [this](const std::exception_ptr& failure) { unobserved_ += DescribeFailure(failure); });
    }
    // The body runs before the members are destroyed, so the hook and the string it writes to
    // still exist during the reset.
    ~Tasks() override { MainThread::Reset(); }

    std::string unobserved_;
    // Declared after unobserved_ so that it is destroyed first: the hook it holds writes to that
    // string through `this`.
    Lifetime lifetime_;
};

Task<int> Doubled(Task<int> input) {
    const int value = co_await input;
    co_return value * 2;
}

Task<> FailAfter(TimeSpan delay) {
    co_await Delay(delay);
    throw std::runtime_error("broken");
}

Task<std::string> Describe(Task<> task) {
    try {
        co_await task;
    } catch (const std::exception& error) {
        co_return error.what();
    }
    co_return "fine";
}

/// Counts its steps, one a second, and calls `onStep` at each.
struct Walker {
    explicit Walker(
        int& steps, std::function<void()> onStep = [] {}) {
        lifetime += Walk(&steps, std::move(onStep));
    }

    // Static, with its arguments kept in the coroutine's own frame, so the loop never touches the
    // Walker that onStep may destroy. The counter must outlive the task.
    static Task<> Walk(int* steps, std::function<void()> onStep) {
        while (true) {
            co_await Delay(kSecond);
            ++*steps;
            onStep();
        }
    }

    // Owns the walk; destroying it is what ends a loop that has no exit of its own.
    Lifetime lifetime;
};

TEST_F(Tasks, AChainResumesInTheNextPumpAndNotInsideSetResult) {
    const TaskSource<int> source;
    const Task<int> task = Doubled(Doubled(source.GetTask()));

    EXPECT_TRUE(source.SetResult(5));
    EXPECT_FALSE(source.SetResult(6));
    EXPECT_FALSE(task.IsCompleted());

    MainThread::Pump();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), 20);
    // The source is already complete, so awaiting it does not suspend and the result is there
    // without a pump.
    EXPECT_EQ(Doubled(source.GetTask()).GetResult(), 10);
}

TEST_F(Tasks, AnOwnerThatDiesWhileItsTaskWaitsEndsIt) {
    int steps = 0;
    auto walker = std::make_unique<Walker>(steps);
    MainThread::Pump(kSecond - TimeSpan::FromTicks(1));
    EXPECT_EQ(steps, 0);
    MainThread::Pump(TimeSpan::FromTicks(1));

    walker.reset();
    MainThread::Pump(kSecond);

    EXPECT_EQ(steps, 1);
}

TEST_F(Tasks, ATaskMayDestroyItsOwnOwner) {
    int steps = 0;
    std::unique_ptr<Walker> walker;
    // The reset happens while Walk is still running; the loop then reaches its next delay and must
    // end there.
    walker = std::make_unique<Walker>(steps, [&] { walker.reset(); });

    MainThread::Pump(kSecond);
    MainThread::Pump(kSecond);

    EXPECT_EQ(steps, 1);
}

TEST_F(Tasks, AFailureGoesToWhoeverAwaitsItOrElseToTheHook) {
    const Task<std::string> awaited = Describe(FailAfter(kSecond));
    MainThread::Pump(kSecond);
    EXPECT_EQ(awaited.GetResult(), "broken");
    EXPECT_EQ(unobserved_, "");

    lifetime_ += FailAfter(kSecond);
    FailAfter(kSecond).Forget();
    MainThread::Pump(kSecond);
    EXPECT_EQ(unobserved_, "brokenbroken");
}

TEST_F(Tasks, CancellingEndsADelayEarly) {
    CancellationSource source;
    // No pump could reach this delay's end, so only the token can finish it.
    const Task<std::string> waiting = Describe(Delay(TimeSpan::Max(), source.GetToken()));

    source.Cancel();
    MainThread::Pump();

    EXPECT_EQ(waiting.GetResult(), OperationCancelled().what());
    EXPECT_TRUE(Delay(kSecond, source.GetToken()).IsFaulted());
    EXPECT_EQ(unobserved_, "");
}

TEST_F(Tasks, PostedCallsKeepTheirOrderAndNewOnesWaitForTheNextPump) {
    std::string calls;
    Subscription dropped;
    lifetime_ += MainThread::PostAfter(kSecond, [&] { calls += 'c'; });
    lifetime_ += MainThread::Post([&] {
        calls += 'a';
        // Drops a call that is already queued for this same pump, so 'x' never appears.
        dropped.Reset();
        lifetime_ += MainThread::Post([&] { calls += 'd'; });
    });
    dropped = MainThread::Post([&] { calls += 'x'; });
    // Joined at once, so 'b' is queued before the pump begins and after 'a'.
    std::thread([&] { MainThread::PostFromAnyThread([&] { calls += 'b'; }); }).join();

    MainThread::Pump(kSecond);
    EXPECT_EQ(calls, "abc");
    MainThread::Pump();
    EXPECT_EQ(calls, "abcd");
}

}  // namespace
}  // namespace base
