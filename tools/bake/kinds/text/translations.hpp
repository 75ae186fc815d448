#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bake/kinds/names/name_scanner.hpp"

namespace bake {

/// One language's texts by their English keys, from `text/<identifier>.txt`.
struct Translation {
    std::string identifier;
    bool usesAlternativeFonts = false;
    std::map<std::string, std::string> texts{};
    /// The English texts that the file lists with an empty translation.
    std::set<std::string> untranslated{};
};

/// The languages that have a file, in the order of their ids. A file is pairs of lines: the English text,
/// then `= ` and its translation. Throws a `SourceError` when the two differ in their `{0}` placeholders.
std::vector<Translation> LoadTranslations(const std::filesystem::path& sourceDir);

/// The strings file that the game loads. Throws a `SourceError` when two keys have one hash.
std::string FormatStringsFile(const std::vector<Translation>& translations, const std::vector<NameUse>& uses);

/// Every text of the game in the form of a language's file, with the translations left empty.
std::string FormatBlankTranslation(const std::vector<NameUse>& uses);

}  // namespace bake
