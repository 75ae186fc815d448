#pragma once

#include <optional>

#include "engine/prelude.hpp"
#include "framework/input/keys.hpp"

namespace engine {

inline constexpr TimeSpan kRepeatDelay = TimeSpan::FromMilliseconds(500);
inline constexpr TimeSpan kRepeatInterval = TimeSpan::FromMilliseconds(50);

/// The number, from 1, of the repeat that falls into this frame for something held since `pressTime`.
std::optional<int> GetDueRepeat(TimeSpan pressTime, const GameTime& gameTime);

/// A key that is down, and since when.
struct HeldKey {
    Keys key;
    TimeSpan pressTime;

    std::optional<int> ShouldRepeat(const GameTime& gameTime) const {
        return GetDueRepeat(pressTime, gameTime);
    }
};

}  // namespace engine
