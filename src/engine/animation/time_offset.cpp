/*
 * Makes key times from percentages, milliseconds or text and turns them into times within an
 * animation. A percentage is stored as such until Resolve, since it means nothing without a
 * duration.
 */
#include "engine/animation/time_offset.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/parse.hpp"
#include "engine/content/xml_attribute_reader.hpp"

namespace engine {
namespace {

constexpr int kWhole = 100;

}  // namespace

TimeOffset::TimeOffset(int percentOfDuration) : percent(std::clamp(percentOfDuration, 0, kWhole)) {}

TimeOffset TimeOffset::FromMilliseconds(int milliseconds) {
    return FromTime(TimeSpan::FromMilliseconds(milliseconds));
}

TimeOffset TimeOffset::Parse(std::string_view text) {
    // The percent sign alone picks the branch: "x%" is not tried as a time span but goes straight
    // to the exception.
    if (text.ends_with('%')) {
        if (const auto percent = ParseInteger(text.substr(0, text.size() - 1))) return FromPercent(*percent);
    } else if (const auto time = XmlAttributeReader::ParseTimeSpan(text)) {
        return FromTime(*time);
    }
    throw std::invalid_argument(fmt::format("'{}' is neither a whole percentage nor a time span", text));
}

TimeSpan TimeOffset::Resolve(TimeSpan duration) const {
    if (kind == TimeOffsetKind::Time) return time;
    // 50 percent of 333 ms is 166.5, which rounds to 167.
    const double milliseconds = std::round(duration.GetTotalMilliseconds() * percent / kWhole);
    // Rounding up must not push the last frame out of a duration with a fraction of a millisecond.
    return std::min(TimeSpan::FromMilliseconds(milliseconds), duration);
}

}  // namespace engine
