#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.hpp"
#include "base/json.hpp"
#include "publisher/offers/prelude.hpp"

// Binary property lists, held in memory as JSON values. JSON has no dates, so those are made and read here.
namespace offers {

Json MakeDate(DateTime utc);
std::optional<DateTime> ReadDate(const Json& object, std::string_view name);

/// Null values are left out.
std::string EncodePropertyList(const Json& dictionary);
/// Nothing unless the bytes are a binary property list with a dictionary at its root.
std::optional<Json> DecodePropertyList(std::string_view bytes);
/// The same for a property list in either form, binary or XML.
std::optional<Json> DecodeAnyPropertyList(std::string_view bytes);

}  // namespace offers
