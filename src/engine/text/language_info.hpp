#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Which of the two font folders has a language's glyphs.
enum class FontSet {
    Default = 0,
    Alternative = 1,
};

/// One of the languages that the game can show.
struct LanguageInfo {
    int id = 0;
    FontSet fontFlag = FontSet::Default;
    /// The part of a culture name before the first hyphen.
    std::string code;
    /// The language also answers to its code, a hyphen and one of these.
    std::vector<std::string> regions;
    /// The code, unless the language is a regional variant.
    std::string culture;
    /// The language's name in the strings file.
    std::string identifier;

    /// Whether the language answers to a culture name such as "pt" or "zh-TW".
    bool Matches(std::string_view cultureName) const;
};

}  // namespace engine
