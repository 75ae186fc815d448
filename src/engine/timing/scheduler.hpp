#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/subscription.hpp"
#include "base/time_span.hpp"
#include "engine/prelude.hpp"
#include "engine/timing/timers.hpp"
#include "framework/game/game_component.hpp"

namespace engine {

/// Runs delayed and repeating callbacks on game time, inside its own update, oldest timer first.
///
/// A timer lasts only as long as its handle: `lifetime_ += EngineServices::Scheduler->After(delay, ...)`.
/// It first counts in the update after it was made, so a delay of zero means the next frame. Arguments after
/// the callback are stored with the timer and passed to it.
class Scheduler : public GameComponent {
public:
    explicit Scheduler(Game& game) : GameComponent(game) {}

    /// The game time that the scheduler has seen.
    TimeSpan GetClock() const { return clock_; }

    /// Fires once the delay has been reached.
    Subscription After(TimeSpan delay, std::function<void()> callback);

    /// With stored arguments, fires once the delay has been *exceeded*, which can be one frame later.
    template <class Callback, class First, class... Rest>
    Subscription After(TimeSpan delay, Callback callback, First first, Rest... rest) {
        return After(delay + TimeSpan::FromTicks(1),
                     std::bind_front(std::move(callback), std::move(first), std::move(rest)...));
    }

    /// Fires when `GetClock` reaches the time.
    template <class... Args, std::invocable<Args&...> Callback>
    Subscription At(TimeSpan time, Callback callback, Args... arguments) {
        return Add(std::make_shared<ClockTimer>(
            time, std::bind_front(std::move(callback), std::move(arguments)...)));
    }

    /// Fires after each interval, `repeatCount` times or, for 0, until it is cancelled.
    template <class... Args, std::invocable<Args&...> Callback>
    Subscription Every(TimeSpan interval, int repeatCount, Callback callback, Args... arguments) {
        return Add(std::make_shared<RepeatTimer>(
            clock_, interval, repeatCount, std::bind_front(std::move(callback), std::move(arguments)...)));
    }

    /// Fires after each interval until it is cancelled; once a frame when the interval is not positive.
    template <class... Args, std::invocable<Args&...> Callback>
    Subscription Every(TimeSpan interval, Callback callback, Args... arguments) {
        return Every(interval, RepeatTimer::kForever, std::move(callback), std::move(arguments)...);
    }

    void Update(const GameTime& gameTime) override;
    /// Cancels every timer.
    void Dispose() override;

private:
    Subscription Add(std::shared_ptr<TimerBase> timer);

    std::vector<std::shared_ptr<TimerBase>> active_;
    std::vector<std::shared_ptr<TimerBase>> pending_;
    TimeSpan clock_;
};

}  // namespace engine
