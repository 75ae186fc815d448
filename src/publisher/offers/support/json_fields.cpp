/*
 * Reads loosely typed members. Integers and flags both go through `ReadNumber`, so all three agree
 * on which members count as present.
 */
#include "publisher/offers/support/json_fields.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace offers {

std::optional<double> ReadNumber(const Json& object, std::string_view name) {
    if (const auto flag = FindBoolean(object, name)) return *flag ? 1 : 0;
    const auto number = FindNumber(object, name);
    // Infinities and NaN count as absent, so the cast in `ReadInteger` never meets a NaN.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::optional<int> ReadInteger(const Json& object, std::string_view name) {
    using Limits = std::numeric_limits<int>;
    const auto number = ReadNumber(object, name);
    if (!number) return std::nullopt;
    // Clamped before the cast, since converting a double outside the range of `int` is undefined:
    // 3e9 gives 2147483647, and -2.7 gives -2.
    return static_cast<int>(std::clamp<double>(*number, Limits::min(), Limits::max()));
}

std::optional<bool> ReadFlag(const Json& object, std::string_view name) {
    const auto number = ReadNumber(object, name);
    // Compared before any truncation, so 0.5 is true here although `ReadInteger` makes it 0.
    return number ? std::optional(*number != 0) : std::nullopt;
}

const Json* ReadRecord(const Json& object, std::string_view name) {
    const Json* member = FindMember(object, name);
    return member && member->is_object() ? member : nullptr;
}

}  // namespace offers
