#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/cancellation.hpp"
#include "base/event.hpp"
#include "base/main_thread.hpp"
#include "base/subscription.hpp"
#include "base/time_span.hpp"

namespace base {

template <typename T = void>
class Task;

/// Raised, from the main-thread queue, with the failure of a task that nobody awaited.
/// Without a subscriber the failure is logged.
Event<std::exception_ptr>& UnobservedTaskFailure();

namespace detail {

/// What a task, its coroutine and those who await it share.
class TaskCore : public Connection, public std::enable_shared_from_this<TaskCore> {
public:
    /// Abandons the coroutine. One that is running goes on to its next `co_await` and ends there.
    void Disconnect() final;
    bool IsConnected() const final { return static_cast<bool>(frame_); }

    bool IsCompleted() const { return completed_; }
    bool IsFaulted() const { return failure_ != nullptr; }

    void Start(std::coroutine_handle<> frame);
    void Complete(std::exception_ptr failure = nullptr);

    /// Called by this task's coroutine at a `co_await`. Answers whether the coroutine is suspended.
    bool WaitFor(TaskCore& awaited);

    void RethrowFailure();

    /// Nobody can ask for the result any more.
    void GiveUpResult();

private:
    void Resume();
    void ReportIfUnobserved();

    std::coroutine_handle<> frame_;
    std::vector<std::weak_ptr<TaskCore>> waiters_;
    std::exception_ptr failure_;
    bool running_ = false;
    bool abandoned_ = false;
    bool completed_ = false;
    bool observed_ = false;
    bool resultGivenUp_ = false;
};

template <typename T>
struct TaskState : TaskCore {
    T GetResult() {
        RethrowFailure();
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (std::is_copy_constructible_v<T>) {
            return value.value();
        } else {
            return std::move(value.value());
        }
    }

    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

template <typename T>
struct PromiseBase {
    Task<T> get_return_object() { return Task<T>(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept {
        state->Complete(failure);
        return {};
    }
    void unhandled_exception() { failure = std::current_exception(); }

    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::exception_ptr failure;
};

template <typename T>
struct Promise : PromiseBase<T> {
    Promise() { this->state->Start(std::coroutine_handle<Promise>::from_promise(*this)); }
    void return_value(T value) { this->state->value.emplace(std::move(value)); }
};

template <>
struct Promise<void> : PromiseBase<void> {
    Promise() { state->Start(std::coroutine_handle<Promise>::from_promise(*this)); }
    void return_void() {}
};

}  // namespace detail

/// The handle of an asynchronous operation: a coroutine, or the result of a `TaskSource`.
///
/// A coroutine starts at once and runs to its first real wait. It is resumed from the main-thread queue,
/// never inside the call that ended the wait. Destroying the handle abandons it where it waits, so either
/// await a task or give it to its owner: `lifetime_ += LoadAsync();`. Coroutines take their arguments by
/// value, and a coroutine is never a capturing lambda.
template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    Task(Task&& other) noexcept = default;
    Task& operator=(Task&& other) noexcept {
        const Task previous(std::exchange(state_, std::move(other.state_)));
        return *this;
    }
    ~Task() {
        if (!state_) return;
        state_->GiveUpResult();
        state_->Disconnect();
    }

    /// False for a default-constructed or moved-from task.
    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->IsCompleted(); }
    bool IsRunning() const { return state_ && !state_->IsCompleted(); }
    bool IsFaulted() const { return state_ && state_->IsFaulted(); }

    /// The value of a completed task; throws its failure. A value that cannot be copied is moved out.
    T GetResult() const { return state_->GetResult(); }

    /// Gives up the result: the task runs while the subscription lives, and a failure counts as unobserved.
    operator Subscription() && {
        if (state_) state_->GiveUpResult();
        return Subscription(std::move(state_));
    }

    /// Lets the task run to its end or to shutdown. Only for a coroutine that touches nothing shorter-lived.
    void Forget() && { MainThread::Keep(std::move(*this)); }

    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        template <typename Promise>
        bool await_suspend(std::coroutine_handle<Promise> waiter) const {
            return waiter.promise().state->WaitFor(*state);
        }
        T await_resume() const { return state->GetResult(); }

        std::shared_ptr<detail::TaskState<T>> state;
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

/// The producing end of a task, for turning a callback into something to await.
/// Copies share one result. The first `Set...` counts and answers true; later ones answer false.
template <typename T = void>
class TaskSource {
public:
    /// May be called more than once; every task gets the result.
    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsCompleted() const { return state_->IsCompleted(); }

    template <typename... Value>
    bool SetResult(Value&&... value) const {
        if (IsCompleted()) return false;
        state_->value.emplace(std::forward<Value>(value)...);
        state_->Complete();
        return true;
    }

    bool SetException(std::exception_ptr failure) const {
        if (IsCompleted()) return false;
        state_->Complete(std::move(failure));
        return true;
    }

    bool SetCancelled() const { return SetException(std::make_exception_ptr(OperationCancelled())); }

private:
    std::shared_ptr<detail::TaskState<T>> state_ = std::make_shared<detail::TaskState<T>>();
};

/// Ends after `delay` of game time, or throws `OperationCancelled` as soon as the token is cancelled.
Task<> Delay(TimeSpan delay, CancellationToken token = {});

/// Ends in the next pump of the main-thread queue.
Task<> NextFrame();

/// Ends when the event is next raised.
template <typename... Arguments>
Task<> WhenRaised(Event<Arguments...>& event) {
    const TaskSource<> raised;
    const Subscription subscription = event.Subscribe([&raised] { raised.SetResult(); });
    const Task<> wait = raised.GetTask();
    co_await wait;
}

}  // namespace base
