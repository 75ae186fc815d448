/*
 * Formats the digits of a race clock from a time span.
 */
#include "game/ui/text/clock_text.hpp"

#include <fmt/format.h>

namespace game {

std::string FormatMinutesAndSeconds(TimeSpan time) {
    // Total minutes do not wrap: 75 minutes show as 75:00.
    return fmt::format("{:02}:{:02}", time.GetTicks() / TimeSpan::kTicksPerMinute, time.GetSeconds());
}

std::string FormatHundredths(TimeSpan time) {
    return fmt::format(".{:02}", time.GetMilliseconds() / 10);
}

}  // namespace game
