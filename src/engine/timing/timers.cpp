#include "engine/timing/timers.hpp"

#include <utility>

namespace engine {

void TimerBase::MarkDone() {
    if (finished_) return;
    done_ = true;
    // Emptied before it is destroyed: the callback may own the handle of this very timer.
    const std::function<void()> dropped = std::exchange(callback_, nullptr);
}

void TimerBase::Fire(bool lastTime) {
    // The callback runs from here, where cancelling the timer cannot destroy it.
    std::function<void()> callback = std::exchange(callback_, nullptr);
    finished_ = lastTime;
    try {
        callback();
    } catch (...) {
        finished_ = true;  // the callback is gone with the exception
        throw;
    }
    if (IsConnected()) callback_ = std::move(callback);
}

void ClockTimer::Update(TimeSpan clock) {
    if (IsConnected() && clock >= dueTime_) Fire(true);
}

void RepeatTimer::Update(TimeSpan clock) {
    const bool counted = repeatCount_ > kForever;
    while (IsConnected() && clock >= dueTime_) {
        dueTime_ += interval_;
        Fire(counted && ++firedCount_ == repeatCount_);
        // Such a timer would never catch up with the clock.
        if (!counted && interval_ <= TimeSpan::Zero()) break;
    }
}

}  // namespace engine
