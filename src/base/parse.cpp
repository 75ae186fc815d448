/*
 * Reads every number type through one template around `std::from_chars`, which ignores the locale.
 */
#include "base/parse.hpp"

#include <charconv>
#include <cmath>

#include "base/strings.hpp"

namespace base {
namespace {

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // `from_chars` accepts a minus but no plus. "+5" is read as 5, while "+-5" keeps its plus and
    // is refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;

    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12px" fails because reading stops at the p. `from_chars` also accepts "inf" and "nan" for
    // floating-point types, hence the last test.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ParseInteger(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInteger64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

}  // namespace base
