#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <string>

#include "base/time_span.hpp"

namespace base {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A wall-clock reading in ticks of 100 ns since 0001-01-01. It knows no time zone.
/// It always lies in the years 1 to 9999: anything beyond, as from a damaged file, is clamped.
class DateTime {
public:
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime FromTicks(std::int64_t ticks) {
        DateTime result;
        result.ticks_ = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
        return result;
    }
    static constexpr DateTime UnixEpoch() { return FromTicks(719'162 * TimeSpan::kTicksPerDay); }
    static DateTime FromUnixSeconds(double seconds) { return UnixEpoch() + TimeSpan::FromSeconds(seconds); }
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t GetTicks() const { return ticks_; }
    double ToUnixSeconds() const { return (*this - UnixEpoch()).GetTotalSeconds(); }

    /// Midnight at the start of this day.
    constexpr DateTime GetDate() const { return FromTicks(ticks_ - ticks_ % TimeSpan::kTicksPerDay); }
    constexpr TimeSpan GetTimeOfDay() const { return *this - GetDate(); }
    int GetYear() const;
    int GetMonth() const;  ///< 1 to 12.
    int GetDay() const;    ///< 1 to 31.
    DayOfWeek GetDayOfWeek() const;

    /// As `2024-03-09 17:05:00`.
    std::string ToString() const;

    constexpr auto operator<=>(const DateTime&) const = default;
    constexpr DateTime operator+(TimeSpan span) const {
        return FromTicks(ticks_ + std::clamp(span.GetTicks(), -kMaxTicks, kMaxTicks));
    }
    constexpr DateTime operator-(TimeSpan span) const { return *this + -span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks_ - other.ticks_); }

private:
    static constexpr std::int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;

    std::int64_t ticks_ = 0;
};

}  // namespace base
