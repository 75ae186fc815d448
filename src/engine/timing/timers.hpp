#pragma once

#include <functional>

#include "base/subscription.hpp"
#include "base/time_span.hpp"
#include "engine/prelude.hpp"

namespace engine {

/// A callback that the `Scheduler` runs when its time has come. Disconnecting it is `MarkDone`.
class TimerBase : public Connection {
public:
    /// Whether the timer was cancelled. One that ran to its end was not.
    bool IsDone() const { return done_; }
    /// Cancels the timer and drops its callback, though never while that is running.
    void MarkDone();

    void Disconnect() final { MarkDone(); }
    bool IsConnected() const final { return !done_ && !finished_; }

    /// Fires as often as is due at that time of the scheduler's clock.
    virtual void Update(TimeSpan clock) = 0;

protected:
    explicit TimerBase(std::function<void()> callback) : callback_(std::move(callback)) {}

    void Fire(bool lastTime);

private:
    std::function<void()> callback_;
    bool done_ = false;
    bool finished_ = false;
};

/// Fires once, when the scheduler's clock reaches a time.
class ClockTimer : public TimerBase {
public:
    ClockTimer(TimeSpan dueTime, std::function<void()> callback)
        : TimerBase(std::move(callback)), dueTime_(dueTime) {}

    void Update(TimeSpan clock) override;

private:
    TimeSpan dueTime_;
};

/// Fires once, a delay after it was made.
class DelayTimer final : public ClockTimer {
public:
    DelayTimer(TimeSpan clock, TimeSpan delay, std::function<void()> callback)
        : ClockTimer(clock + delay, std::move(callback)) {}
};

/// Fires once for every interval that has passed, several times in a long frame.
class RepeatTimer final : public TimerBase {
public:
    static constexpr int kForever = 0;

    RepeatTimer(TimeSpan clock, TimeSpan interval, int repeatCount, std::function<void()> callback)
        : TimerBase(std::move(callback)),
          interval_(interval),
          repeatCount_(repeatCount),
          dueTime_(clock + interval) {}

    void Update(TimeSpan clock) override;

private:
    TimeSpan interval_;
    int repeatCount_;
    TimeSpan dueTime_;
    int firedCount_ = 0;
};

}  // namespace engine
