#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace base {

/// Objects keep their members in file order. Source files that work on one include <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

/// Nothing for malformed or too deeply nested text; `error`, if given, is then told why.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

/// Never fails: invalid UTF-8 in a string is replaced. An `indent` below 0 gives one line.
std::string DumpJson(const Json& value, int indent = -1);

// Members of a value from outside. Each answers nothing unless `object` is an object and has such a member of
// that very kind.
const Json* FindMember(const Json& object, std::string_view name);
std::optional<std::string> FindString(const Json& object, std::string_view name);
std::optional<std::int64_t> FindInteger(const Json& object, std::string_view name);
std::optional<double> FindNumber(const Json& object, std::string_view name);
std::optional<bool> FindBoolean(const Json& object, std::string_view name);

}  // namespace base
