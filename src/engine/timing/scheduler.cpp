/*
 * Adds each frame's elapsed time to a clock and lets the timers check it. New timers wait in
 * `pending_` until the next Update, so a callback can add some while the loop walks `active_`.
 */
#include "engine/timing/scheduler.hpp"

#include <algorithm>
#include <iterator>

namespace engine {

Subscription Scheduler::After(TimeSpan delay, std::function<void()> callback) {
    return Add(std::make_shared<DelayTimer>(clock_, delay, std::move(callback)));
}

void Scheduler::Update(const GameTime& gameTime) {
    std::ranges::move(pending_, std::back_inserter(active_));
    pending_.clear();

    clock_ += gameTime.elapsed;
    for (const std::shared_ptr<TimerBase>& timer : active_) timer->Update(clock_);
    std::erase_if(active_, [](const std::shared_ptr<TimerBase>& timer) { return !timer->IsConnected(); });
}

void Scheduler::Dispose() {
    // These stay listed, so a callback may call this during Update's loop.
    for (const std::shared_ptr<TimerBase>& timer : active_) timer->MarkDone();
    for (const std::shared_ptr<TimerBase>& timer : std::exchange(pending_, {})) timer->MarkDone();
}

Subscription Scheduler::Add(std::shared_ptr<TimerBase> timer) {
    pending_.push_back(timer);
    return Subscription(std::move(timer));
}

}  // namespace engine
