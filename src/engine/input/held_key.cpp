/*
 * Works out from times alone, with no stored state, whether a repeat falls due in this frame.
 */
#include "engine/input/held_key.hpp"

namespace engine {

std::optional<int> GetDueRepeat(TimeSpan pressTime, const GameTime& gameTime) {
    const std::int64_t repeating = (gameTime.total - pressTime - kRepeatDelay).GetTicks();
    const std::int64_t interval = kRepeatInterval.GetTicks();
    // Held for 610 ms with 16 ms frames: 110 ms past the delay, remainder 10 < 16, so repeat 3 is
    // due.
    if (repeating < 0 || repeating % interval >= gameTime.elapsed.GetTicks()) return std::nullopt;
    return static_cast<int>(repeating / interval + 1);
}

}  // namespace engine
