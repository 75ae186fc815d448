#pragma once

#include <string>

#include "base/time_span.hpp"

namespace game {

inline constexpr TimeSpan kDotsInterval = TimeSpan::FromMilliseconds(333);

/// Moves `count` on through 1, 2, 3, 1 ... and returns that many full stops.
inline std::string NextDots(int& count) {
    constexpr int kMostDots = 3;
    count = count % kMostDots + 1;
    return std::string(static_cast<std::size_t>(count), '.');
}

}  // namespace game
