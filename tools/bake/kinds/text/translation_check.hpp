#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/kinds/names/name_scanner.hpp"
#include "bake/kinds/text/translations.hpp"

namespace bake {

/// One message for each language that has no file, each text that a language leaves untranslated, each text
/// that a file translates although nothing uses it any longer, and each character of a language's texts that
/// a font of its set in the baked content root lacks. English is checked against the default set.
std::vector<std::string> CheckTranslations(const std::vector<NameUse>& uses,
                                           const std::vector<Translation>& translations,
                                           const std::filesystem::path& contentRoot);

}  // namespace bake
