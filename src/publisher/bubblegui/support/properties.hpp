#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "publisher/bubblegui/prelude.hpp"

// Values of the GUI's dictionaries, read as a property list's numbers are: an integer, a real and a boolean
// all count as a number, and a number as a boolean. Anything else, or no such key, is nothing.
namespace bubblegui {

std::optional<double> ReadNumber(const Json& dictionary, std::string_view key);
std::optional<bool> ReadBoolean(const Json& dictionary, std::string_view key);
/// A number's unsigned value; a negative number wraps, as an unsigned conversion would.
std::optional<unsigned> ReadUnsigned(const Json& dictionary, std::string_view key);
std::optional<int> ReadInteger(const Json& dictionary, std::string_view key);
std::optional<std::string> ReadString(const Json& dictionary, std::string_view key);

}  // namespace bubblegui
