/*
 * Drives coroutines through the state they share with their handles and waiters. Start marks the
 * frame as running, WaitFor either parks it in the awaited task's list or lets it go on, and
 * Complete posts a Resume for each waiter. `frame_` is set only while there is a coroutine left to
 * resume or destroy.
 */
#include "base/task.hpp"

#include "base/log.hpp"

namespace base {

Event<std::exception_ptr>& UnobservedTaskFailure() {
    static Event<std::exception_ptr> event;
    return event;
}

namespace detail {

void TaskCore::Start(std::coroutine_handle<> frame) {
    frame_ = frame;
    running_ = true;
}

void TaskCore::Disconnect() {
    if (!frame_) return;
    abandoned_ = true;
    // `frame_` is cleared first because destroying the frame runs destructors that may come back
    // here, and releases the promise's reference to this object.
    if (!running_) std::exchange(frame_, nullptr).destroy();
}

void TaskCore::Complete(std::exception_ptr failure) {
    frame_ = nullptr;
    running_ = false;
    completed_ = true;
    failure_ = std::move(failure);
    for (auto& waiter : std::exchange(waiters_, {})) {
        // A waiter that has already gone does not count as having seen the failure.
        observed_ = observed_ || !waiter.expired();
        MainThread::Continue([waiter = std::move(waiter)] {
            if (const auto task = waiter.lock()) task->Resume();
        });
    }
    // Failing and giving up the result can happen in either order; whichever comes second makes
    // the report.
    if (resultGivenUp_) ReportIfUnobserved();
}

bool TaskCore::WaitFor(TaskCore& awaited) {
    if (abandoned_) {
        // The frame's promise may hold the last reference, so `self` keeps this object alive while
        // Disconnect destroys the frame. Disconnect does that only with `running_` cleared.
        const auto self = shared_from_this();
        running_ = false;
        Disconnect();
        return true;
    }
    if (awaited.completed_) return false;
    running_ = false;
    awaited.waiters_.push_back(weak_from_this());
    return true;
}

void TaskCore::Resume() {
    if (!frame_) return;
    running_ = true;
    frame_.resume();
}

void TaskCore::RethrowFailure() {
    observed_ = true;
    if (failure_) std::rethrow_exception(failure_);
}

void TaskCore::GiveUpResult() {
    resultGivenUp_ = true;
    ReportIfUnobserved();
}

void TaskCore::ReportIfUnobserved() {
    // Setting `observed_` here limits the report to one per task.
    if (!failure_ || std::exchange(observed_, true)) return;
    MainThread::Continue([failure = failure_] {
        if (UnobservedTaskFailure().GetHandlerCount() == 0) {
            LogError("A task failed and nobody was waiting for it: {}", DescribeFailure(failure));
        }
        UnobservedTaskFailure().Raise(failure);
    });
}

}  // namespace detail

Task<> Delay(TimeSpan delay, CancellationToken token) {
    // `ended` is declared before the subscriptions, whose callbacks refer to it, so it is
    // destroyed after them.
    const TaskSource<> ended;
    const Subscription timer = MainThread::PostAfter(delay, [&ended] { ended.SetResult(); });
    const Subscription cancellation = token.OnCancelled([&ended] { ended.SetCancelled(); });
    const Task<> wait = ended.GetTask();
    co_await wait;
}

Task<> NextFrame() {
    return Delay(TimeSpan::Zero());
}

}  // namespace base
