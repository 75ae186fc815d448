#pragma once

#include <string_view>

#include "base/time_span.hpp"
#include "engine/prelude.hpp"

namespace engine {

enum class TimeOffsetKind { Percent = 0, Time = 1 };

/// When a key frame takes effect: at a percentage of its animation's duration or at a fixed time.
struct TimeOffset {
    TimeOffset() = default;
    /// Clamps to 0..100.
    explicit TimeOffset(int percentOfDuration);
    explicit TimeOffset(TimeSpan fromStart) : kind(TimeOffsetKind::Time), time(fromStart) {}

    static TimeOffset FromPercent(int percent) { return TimeOffset(percent); }
    static TimeOffset FromTime(TimeSpan time) { return TimeOffset(time); }
    static TimeOffset FromMilliseconds(int milliseconds);
    /// Reads "50%" or a time span such as "00:00:00.5"; a bare number is days. Throws on anything else.
    static TimeOffset Parse(std::string_view text);

    /// The time from the start of an animation of this duration. Percentages give whole milliseconds.
    TimeSpan Resolve(TimeSpan duration) const;

    TimeOffsetKind kind = TimeOffsetKind::Percent;
    int percent = 0;
    TimeSpan time;
};

}  // namespace engine
