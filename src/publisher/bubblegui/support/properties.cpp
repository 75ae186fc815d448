/*
 * Reads typed values out of JSON dictionaries, with `ReadNumber` as the common step for the
 * boolean and integer readers. A missing key or an unsuitable type gives an empty optional, so
 * callers choose their own default with `value_or`.
 */
#include "publisher/bubblegui/support/properties.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace bubblegui {

std::optional<double> ReadNumber(const Json& dictionary, std::string_view key) {
    const Json* member = FindMember(dictionary, key);
    if (!member) return std::nullopt;
    // The JSON library does not count booleans as numbers, so they need their own branch.
    if (member->is_boolean()) return member->get<bool>() ? 1.0 : 0.0;
    if (member->is_number()) return member->get<double>();
    return std::nullopt;
}

std::optional<bool> ReadBoolean(const Json& dictionary, std::string_view key) {
    const auto number = ReadNumber(dictionary, key);
    if (!number) return std::nullopt;
    return *number != 0;
}

std::optional<int> ReadInteger(const Json& dictionary, std::string_view key) {
    const auto number = ReadNumber(dictionary, key);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // Converting a double outside the int range is undefined, so it is limited first: 3e9 becomes
    // 2147483647. The cast then drops the fraction, 2.9 giving 2.
    const double limited = std::clamp(*number, static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(limited);
}

std::optional<unsigned> ReadUnsigned(const Json& dictionary, std::string_view key) {
    const auto number = ReadNumber(dictionary, key);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    const double limited = std::clamp(*number, -9.0e18, 9.0e18);
    // Going through a signed 64-bit value makes the wrap well defined: -1 becomes 4294967295 with
    // a 32-bit unsigned. The limits of 9.0e18 lie just within the 64-bit range.
    return static_cast<unsigned>(static_cast<std::int64_t>(limited));
}

std::optional<std::string> ReadString(const Json& dictionary, std::string_view key) {
    return FindString(dictionary, key);
}

}  // namespace bubblegui
