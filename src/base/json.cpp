/*
 * Parses and dumps JSON and looks up members without throwing when they are missing. Parsing first
 * scans the raw text for depth, then turns that scan's refusal and the parser's own exceptions
 * alike into an empty result. The typed lookups all go through `FindMember`, so a caller cannot
 * tell a missing member from one of the wrong kind.
 */
#include "base/json.hpp"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace base {
namespace {

/// Copying and dumping recurse, so unbounded nesting would overflow the stack.
constexpr int kMaxDepth = 100;

// Only counts brackets outside strings; whether they match is left to the parser. A depth of 100
// passes, the 101st open bracket does not.
bool IsNestedTooDeeply(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            // Skips the escaped character, so that `\"` does not end the string.
            if (c == '\\') ++at;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    try {
        if (IsNestedTooDeeply(text)) throw std::runtime_error("the values are nested too deeply");
        return Json::parse(text);
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value, int indent) {
    // With the default handler, `dump` would throw on invalid UTF-8.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

const Json* FindMember(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> FindString(const Json& object, std::string_view name) {
    const Json* member = FindMember(object, name);
    if (!member || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

std::optional<std::int64_t> FindInteger(const Json& object, std::string_view name) {
    const Json* member = FindMember(object, name);
    if (!member || !member->is_number_integer()) return std::nullopt;
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The parser stores non-negative integers as unsigned. 9223372036854775808 is one above the
    // largest `int64_t` and would come out negative.
    if (member->is_number_unsigned() && member->get<std::uint64_t>() > kLargest) return std::nullopt;
    return member->get<std::int64_t>();
}

std::optional<double> FindNumber(const Json& object, std::string_view name) {
    const Json* member = FindMember(object, name);
    if (!member || !member->is_number()) return std::nullopt;
    // Integers count as numbers too, so 3 is read as 3.0.
    return member->get<double>();
}

std::optional<bool> FindBoolean(const Json& object, std::string_view name) {
    const Json* member = FindMember(object, name);
    if (!member || !member->is_boolean()) return std::nullopt;
    return member->get<bool>();
}

}  // namespace base
