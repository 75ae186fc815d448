#pragma once

#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/time_span.hpp"
#include "engine/prelude.hpp"
#include "framework/math/color.hpp"
#include "framework/math/vector2.hpp"
#include "framework/math/vector3.hpp"

/// Typed reading of XML attributes, strict and independent of the locale.
///
/// Every reader first sets `value` to its default and answers false for an absent attribute. The readers of
/// lists, colours, vectors, time spans and enumerations throw `std::invalid_argument` for a bad text.
namespace engine::XmlAttributeReader {

/// How a member of an enumeration is written in a file.
template <class Enum>
struct EnumName {
    std::string_view name;
    Enum value;
};

/// False, with 0, also for a text that is not wholly a number.
bool TryReadInt(pugi::xml_node element, const char* name, int& value);
/// As `TryReadInt`. A comma counts as the decimal point.
bool TryReadFloat(pugi::xml_node element, const char* name, float& value);
/// "true" and "yes", in any case, are true; any other text is false.
bool TryReadBool(pugi::xml_node element, const char* name, bool& value);
bool TryReadString(pugi::xml_node element, const char* name, std::string& value);

/// "r;g;b" or "r;g;b;a", also with commas. Any other count of numbers, like the default, is white.
bool TryReadColor(pugi::xml_node element, const char* name, Color& value);
/// Numbers separated by ';' or ','. Returns how many there are.
int ReadIntList(pugi::xml_node element, const char* name, std::vector<int>& values);
/// "[-][d.]hh:mm[:ss[.fffffff]]", or a whole number of days.
bool TryReadTimeSpan(pugi::xml_node element, const char* name, TimeSpan& value);
/// Numbers separated by ';'. Too few give the zero vector; further ones are ignored.
bool TryReadVector2(pugi::xml_node element, const char* name, Vector2& value);
bool TryReadVector3(pugi::xml_node element, const char* name, Vector3& value);

/// Throws `std::invalid_argument` for a text that is not a number. A comma counts as the decimal point.
float ParseFloat(std::string_view text);
/// Nothing for a text that `TryReadTimeSpan` would refuse.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

/// Throws `std::invalid_argument`, saying that the attribute's text is not what was `expected`.
[[noreturn]] void FailOn(pugi::xml_node element, const char* name, std::string_view expected);

/// Whether a text is the member's name, in any case, or its number.
bool NamesMember(std::string_view text, std::string_view memberName, int memberValue);

/// One of the members, by its name in any case or by its number.
template <class Enum>
bool TryReadEnum(pugi::xml_node element, const char* name, Enum& value,
                 std::type_identity_t<std::span<const EnumName<Enum>>> members) {
    value = Enum{};
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return false;
    for (const EnumName<Enum>& member : members) {
        if (!NamesMember(attribute.value(), member.name, static_cast<int>(member.value))) continue;
        value = member.value;
        return true;
    }
    FailOn(element, name, "one of the known values");
}

template <class Enum>
bool TryReadEnum(pugi::xml_node element, const char* name, Enum& value,
                 std::type_identity_t<std::initializer_list<EnumName<Enum>>> members) {
    return TryReadEnum(element, name, value, std::span(members.begin(), members.size()));
}

}  // namespace engine::XmlAttributeReader
