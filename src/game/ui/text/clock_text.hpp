#pragma once

#include <string>

#include "base/time_span.hpp"
#include "game/prelude.hpp"

namespace game {

/// The large part of a race time: "01:07".
std::string FormatMinutesAndSeconds(TimeSpan time);

/// The small part that follows it: ".25". It is cut off, not rounded, as a stopwatch does.
std::string FormatHundredths(TimeSpan time);

}  // namespace game
