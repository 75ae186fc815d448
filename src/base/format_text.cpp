/*
 * Turns run-time formats into text, falling back to the raw format, and writes integers with a
 * separator between groups of three digits.
 */
#include "base/format_text.hpp"

#include <fmt/format.h>

#include "base/log.hpp"

namespace base {

std::string detail::FormatText(std::string_view format, fmt::format_args arguments) {
    try {
        return fmt::vformat(format, arguments);
    } catch (const fmt::format_error& error) {
        LogWarning("Cannot format \"{}\": {}", format, error.what());
        return std::string(format);
    }
}

std::string GroupThousands(std::int64_t number, std::string_view separator) {
    std::string text = std::to_string(number);
    const std::size_t firstDigit = number < 0 ? 1 : 0;
    // Working from the right keeps the earlier positions valid: -1234567 becomes -1234,567 and
    // then -1,234,567.
    for (std::size_t end = text.size(); end > firstDigit + 3; end -= 3) text.insert(end - 3, separator);
    return text;
}

}  // namespace base
