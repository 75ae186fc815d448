#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bake {

using Variables = std::map<std::string, std::string>;

/// The variables that an expression can see: its own, then those of the enclosing scopes.
struct Scope {
    const Scope* outer = nullptr;
    Variables variables{};

    const std::string* Find(const std::string& name) const;
};

/// The text with each `{expression}` replaced by its value. Throws `std::invalid_argument` for a bad
/// expression.
std::string Interpolate(std::string_view text, const Scope& scope);

/// The number that the whole text spells. Throws `std::invalid_argument` otherwise.
double ToNumber(std::string_view text);
/// The number with at most four decimals, so that the last bits of a sine never change a drawing's text.
std::string FormatNumber(double number);
/// False for the empty text, "0" and "false".
bool IsTrue(std::string_view text);

}  // namespace bake
