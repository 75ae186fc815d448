#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace base {

// Case and white space mean those of ASCII here, whatever the locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string_view Trim(std::string_view text);

/// Cuts at every one of the `separators`, keeping empty pieces. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);

/// Replaces from left to right, never inside a replacement.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

struct StringHash : std::hash<std::string_view> {
    using is_transparent = void;
};

/// A table by name whose `find` and `contains` take a `string_view` without allocating.
template <typename Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

/// The same, in name order.
template <typename Value>
using SortedStringMap = std::map<std::string, Value, std::less<>>;

}  // namespace base
