/*
 * Turns the text of XML attributes into numbers, flags, colours, vectors and time spans. The
 * public readers fetch the attribute and hand its text on for parsing, where a bad text comes back
 * as an empty optional. The readers of single numbers report that as false, while those of lists,
 * vectors and time spans pass it to `FailOn`, which throws. No state is kept between calls.
 */
#include "engine/content/xml_attribute_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "base/parse.hpp"
#include "base/strings.hpp"

namespace engine::XmlAttributeReader {
namespace {

constexpr std::size_t kTickDigits = 7;
constexpr int kMostDays = static_cast<int>(TimeSpan::Max().GetDays());

// Every comma is replaced, so none can group thousands: "1,5" is 1.5 and "1,000" is 1.
std::optional<float> ParseWithDecimalComma(std::string_view text) {
    return base::ParseFloat(ReplaceAll(text, ",", "."));
}

/// The numbers of a vector, at least `count` of them; all 0 when the text has too few.
std::vector<float> ReadComponents(pugi::xml_node element, const char* name, std::size_t count) {
    std::vector<float> components;
    if (const pugi::xml_attribute attribute = element.attribute(name)) {
        // Only ';' separates here, since a comma belongs to the number: "1,5;2" gives 1.5 and 2.
        for (const std::string_view part : Split(attribute.value(), ";")) {
            const std::optional<float> number = ParseWithDecimalComma(part);
            if (!number) FailOn(element, name, "a list of numbers");
            components.push_back(*number);
        }
    }
    // Callers index the first `count` entries without a check, so a short list is replaced as a
    // whole: "7" read for two components gives 0 and 0, not 7 and 0.
    return components.size() < count ? std::vector<float>(count) : components;
}

/// Digits alone, with a value below the limit.
std::optional<std::int64_t> ParseField(std::string_view text, std::int64_t limit) {
    // Signs, spaces and points are refused before the parser sees them, so a result is never
    // negative.
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return {};
    const std::optional<std::int64_t> value = ParseInteger64(text);
    return value && *value < limit ? value : std::nullopt;
}

/// "ss[.fffffff]"
std::optional<std::int64_t> ParseSecondsAsTicks(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, ".");
    std::string fraction(parts.size() > 1 ? parts[1] : "0");
    if (parts.size() > 2 || fraction.empty() || fraction.size() > kTickDigits) return {};
    // The digits are a fraction, so the zeros go on the right: "5" becomes 5000000 ticks and "25"
    // becomes 2500000. More than seven digits are refused above, not rounded.
    fraction.resize(kTickDigits, '0');

    const auto seconds = ParseField(parts[0], 60);
    const auto ticks = ParseField(fraction, TimeSpan::kTicksPerSecond);
    if (!seconds || !ticks) return {};
    return *seconds * TimeSpan::kTicksPerSecond + *ticks;
}

/// "d" or "[d.]hh:mm[:ss[.fffffff]]"
std::optional<std::int64_t> ParseTicks(std::string_view text) {
    const std::vector<std::string_view> fields = Split(text, ":");
    if (fields.size() == 1) {
        // Without a colon the number counts days: "2" is two days, and "1.12" is refused for its
        // point.
        const auto days = ParseField(text, kMostDays);
        return days ? std::optional(*days * TimeSpan::kTicksPerDay) : std::nullopt;
    }
    const std::vector<std::string_view> daysAndHours = Split(fields[0], ".");
    if (fields.size() > 3 || daysAndHours.size() > 2) return {};

    // "1.02:30" splits into 1 day, 2 hours and 30 minutes; with no point, the only part is the
    // hours and the days are 0. As each limit is exclusive, the sum stays below `kMostDays` whole
    // days.
    const auto days = ParseField(daysAndHours.size() == 2 ? daysAndHours.front() : "0", kMostDays);
    const auto hours = ParseField(daysAndHours.back(), 24);
    const auto minutes = ParseField(fields[1], 60);
    const auto ticks = ParseSecondsAsTicks(fields.size() == 3 ? fields[2] : "0");
    if (!days || !hours || !minutes || !ticks) return {};
    return *days * TimeSpan::kTicksPerDay + *hours * TimeSpan::kTicksPerHour +
           *minutes * TimeSpan::kTicksPerMinute + *ticks;
}

}  // namespace

bool TryReadInt(pugi::xml_node element, const char* name, int& value) {
    // An absent attribute yields an empty text in pugixml, so it needs no test of its own and
    // fails like any other text without a number.
    const std::optional<int> parsed = ParseInteger(element.attribute(name).value());
    value = parsed.value_or(0);
    return parsed.has_value();
}

bool TryReadFloat(pugi::xml_node element, const char* name, float& value) {
    const std::optional<float> parsed = ParseWithDecimalComma(element.attribute(name).value());
    value = parsed.value_or(0);
    return parsed.has_value();
}

bool TryReadBool(pugi::xml_node element, const char* name, bool& value) {
    const pugi::xml_attribute attribute = element.attribute(name);
    value = EqualsIgnoreCase(attribute.value(), "true") || EqualsIgnoreCase(attribute.value(), "yes");
    // `empty()` asks whether the attribute is missing, not whether its text is. An attribute with
    // an unknown word therefore answers true with the value false.
    return !attribute.empty();
}

bool TryReadString(pugi::xml_node element, const char* name, std::string& value) {
    const pugi::xml_attribute attribute = element.attribute(name);
    value = attribute.value();
    return !attribute.empty();
}

bool TryReadColor(pugi::xml_node element, const char* name, Color& value) {
    value = Color::White;
    std::vector<int> channels;
    const int count = ReadIntList(element, name, channels);
    // With two numbers, or five, neither line applies: the value stays white, yet the answer is
    // true.
    if (count == 3) value = Color(channels[0], channels[1], channels[2]);
    if (count == 4) value = Color(channels[0], channels[1], channels[2], channels[3]);
    return count > 0;
}

int ReadIntList(pugi::xml_node element, const char* name, std::vector<int>& values) {
    values.clear();
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return 0;
    // Unlike in the vector readers, a comma separates here: "1,5" is the two numbers 1 and 5.
    for (const std::string_view part : Split(attribute.value(), ";,")) {
        const std::optional<int> number = ParseInteger(part);
        if (!number) FailOn(element, name, "a list of whole numbers");
        values.push_back(*number);
    }
    return static_cast<int>(values.size());
}

bool TryReadTimeSpan(pugi::xml_node element, const char* name, TimeSpan& value) {
    value = TimeSpan::Zero();
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return false;
    const std::optional<TimeSpan> parsed = ParseTimeSpan(attribute.value());
    if (!parsed) FailOn(element, name, "a time span");
    value = *parsed;
    return true;
}

bool TryReadVector2(pugi::xml_node element, const char* name, Vector2& value) {
    const std::vector<float> components = ReadComponents(element, name, 2);
    value = {components[0], components[1]};
    return !element.attribute(name).empty();
}

bool TryReadVector3(pugi::xml_node element, const char* name, Vector3& value) {
    const std::vector<float> components = ReadComponents(element, name, 3);
    value = {components[0], components[1], components[2]};
    return !element.attribute(name).empty();
}

float ParseFloat(std::string_view text) {
    const std::optional<float> number = ParseWithDecimalComma(text);
    if (!number) throw std::invalid_argument(fmt::format("\"{}\" is not a number", text));
    return *number;
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    text = Trim(text);
    const bool negative = text.starts_with('-');
    // The sign is taken off first because `ParseField` refuses it, and applied to the finished
    // sum, so "-1.12:00" is minus 36 hours and "-00:30" keeps its sign although its hours are 0.
    const std::optional<std::int64_t> ticks = ParseTicks(negative ? text.substr(1) : text);
    if (!ticks) return {};
    return TimeSpan::FromTicks(negative ? -*ticks : *ticks);
}

void FailOn(pugi::xml_node element, const char* name, std::string_view expected) {
    throw std::invalid_argument(fmt::format("<{} {}=\"{}\"> is not {}", element.name(), name,
                                            element.attribute(name).value(), expected));
}

bool NamesMember(std::string_view text, std::string_view memberName, int memberValue) {
    // An empty optional equals no number, so a text that is neither the name nor a number simply
    // does not match.
    return EqualsIgnoreCase(Trim(text), memberName) || ParseInteger(text) == memberValue;
}

}  // namespace engine::XmlAttributeReader
