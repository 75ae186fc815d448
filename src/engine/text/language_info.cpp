/*
 * Tells whether a language answers to a culture name, by prefix or by region.
 */
#include "engine/text/language_info.hpp"

#include <algorithm>

namespace engine {

bool LanguageInfo::Matches(std::string_view cultureName) const {
    // Prefixes count both ways: "pt" finds "pt-BR", and "fr-CA" finds "fr".
    if (culture.starts_with(cultureName) || cultureName.starts_with(culture)) return true;
    if (regions.empty()) return cultureName == code;
    return std::ranges::any_of(regions,
                               [&](const std::string& region) { return cultureName == code + "-" + region; });
}

}  // namespace engine
