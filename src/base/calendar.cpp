/*
 * Reads the clocks as tick counts. A shared atomic holds the manual time, which replaces the
 * system clock for dates but leaves stopwatches alone.
 */
#include "base/calendar.hpp"

#include <atomic>
#include <chrono>
#include <ctime>

namespace base {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;

constexpr std::int64_t kNoManualTime = -1;
std::atomic<std::int64_t> manualTicks = kNoManualTime;

template <typename Clock>
TimeSpan Read() {
    return TimeSpan::FromTicks(std::chrono::duration_cast<Ticks>(Clock::now().time_since_epoch()).count());
}

}  // namespace

DateTime Calendar::UtcNow() {
    // Loaded once, so that the value tested is the value returned.
    if (const std::int64_t ticks = manualTicks; ticks != kNoManualTime) return DateTime::FromTicks(ticks);
    return DateTime::UnixEpoch() + Read<std::chrono::system_clock>();
}

DateTime Calendar::Now() {
    const DateTime utc = UtcNow();
    if (manualTicks != kNoManualTime) return utc;
    const auto seconds = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    // Unlike `localtime`, this fills the caller's own struct, as several threads may ask at once.
    localtime_r(&seconds, &local);
    // The offset is in seconds east of UTC: 7200 turns 12:00 into 14:00.
    return utc + TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

ManualCalendar::ManualCalendar(DateTime now) {
    Set(now);
}

ManualCalendar::~ManualCalendar() {
    manualTicks = kNoManualTime;
}

void ManualCalendar::Set(DateTime now) {
    manualTicks = now.GetTicks();
}

void Stopwatch::Restart() {
    start_ = Read<std::chrono::steady_clock>();
}

TimeSpan Stopwatch::GetElapsed() const {
    return Read<std::chrono::steady_clock>() - start_;
}

}  // namespace base
