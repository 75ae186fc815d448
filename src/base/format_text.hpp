#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace base {
namespace detail {
std::string FormatText(std::string_view format, fmt::format_args arguments);
}

/// Fills `{0}`, `{1:02}` and so on in a format that is only known at run time, such as a translation.
/// A broken format is logged and comes back as it is, so a bad translation cannot stop the game.
template <typename... Arguments>
std::string FormatText(std::string_view format, const Arguments&... arguments) {
    return detail::FormatText(format, fmt::make_format_args(arguments...));
}

/// The digits in groups of three: `1,250,000`.
std::string GroupThousands(std::int64_t number, std::string_view separator = ",");

}  // namespace base
