#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "publisher/offers/prelude.hpp"

// Members of a reply or a stored record. Booleans and numbers stand for each other, and any other wrong type
// counts as absent.
namespace offers {

std::optional<double> ReadNumber(const Json& object, std::string_view name);
/// Truncated, and clamped to what an `int` holds.
std::optional<int> ReadInteger(const Json& object, std::string_view name);
std::optional<bool> ReadFlag(const Json& object, std::string_view name);
/// Null unless the member is an object.
const Json* ReadRecord(const Json& object, std::string_view name);

/// Leaves the member out when there is no value.
template <typename Object, typename Value>
void WriteOptional(Object& object, const char* name, const std::optional<Value>& value) {
    if (value) object[name] = *value;
}

}  // namespace offers
