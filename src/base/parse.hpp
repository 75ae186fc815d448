#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace base {

// Each of these takes the whole text or nothing, whatever the locale. White space around the value and a
// leading plus sign are allowed; a value out of range, an infinity and NaN are not.
std::optional<int> ParseInteger(std::string_view text);
std::optional<std::int64_t> ParseInteger64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace base
