#pragma once

#include <compare>
#include <cstdint>
#include <limits>

namespace base {

/// A length of time in ticks of 100 nanoseconds.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan Zero() { return {}; }
    /// Longer than anything the game waits for, yet short enough to be added to any date.
    static constexpr TimeSpan Max() { return TimeSpan(std::numeric_limits<std::int64_t>::max() / 2); }

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // These round to the nearest tick and saturate at `Max`; NaN gives zero.
    static constexpr TimeSpan FromMilliseconds(double value) { return Scaled(value, kTicksPerMillisecond); }
    static constexpr TimeSpan FromSeconds(double value) { return Scaled(value, kTicksPerSecond); }
    static constexpr TimeSpan FromMinutes(double value) { return Scaled(value, kTicksPerMinute); }
    static constexpr TimeSpan FromHours(double value) { return Scaled(value, kTicksPerHour); }
    static constexpr TimeSpan FromDays(double value) { return Scaled(value, kTicksPerDay); }

    constexpr std::int64_t GetTicks() const { return ticks_; }

    constexpr double GetTotalMilliseconds() const { return In(kTicksPerMillisecond); }
    constexpr double GetTotalSeconds() const { return In(kTicksPerSecond); }

    // The fields of the span as a clock would show them.
    constexpr int GetDays() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int GetHours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int GetMinutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int GetSeconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    constexpr int GetMilliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan operator*(std::int64_t factor) const { return TimeSpan(ticks_ * factor); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

private:
    explicit constexpr TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan Scaled(double value, std::int64_t ticksPerUnit) {
        const double ticks = value * static_cast<double>(ticksPerUnit);
        const auto limit = static_cast<double>(Max().ticks_);
        if (ticks >= limit) return Max();
        if (ticks <= -limit) return -Max();
        if (!(ticks > 0 || ticks < 0)) return {};
        // Halves round away from zero. Adding a half before truncating would round the double just below a
        // half up, and odd numbers of ticks beyond 2^52 to their even neighbours.
        const auto whole = static_cast<std::int64_t>(ticks);
        const double rest = ticks - static_cast<double>(whole);
        return TimeSpan(whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0));
    }

    constexpr double In(std::int64_t ticksPerUnit) const {
        return static_cast<double>(ticks_) / static_cast<double>(ticksPerUnit);
    }

    std::int64_t ticks_ = 0;
};

/// The length of one update and of one physics step: a sixtieth of a second.
inline constexpr TimeSpan kFixedStep = TimeSpan::FromTicks(166'666);

/// What an update is told about time.
struct GameTime {
    TimeSpan total;    ///< Since the clock started.
    TimeSpan elapsed;  ///< Since the previous update.

    constexpr float GetElapsedSeconds() const { return static_cast<float>(elapsed.GetTotalSeconds()); }
};

}  // namespace base
