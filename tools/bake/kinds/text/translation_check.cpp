/*
 * Compares the English texts in use with the translations, and both with the characters of the
 * baked fonts. Problems are gathered as messages in one list, so a single run can show many of
 * them. CheckTranslations reads both font sets from the content root first, so the fonts must be
 * baked before it is called. It then checks English and after it the other languages in the order
 * of the engine's list.
 */
#include "bake/kinds/text/translation_check.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <set>

#include "bake/core/source_files.hpp"
#include "bake/core/xml_source.hpp"
#include "base/strings.hpp"
#include "base/utf8.hpp"
#include "engine/content/content_format.hpp"

namespace bake {
namespace {

namespace fs = std::filesystem;
namespace font = engine::format::font;
namespace strings = engine::format::strings;

/// The characters of each font of a set, by the font's file name.
using FontSet = std::map<std::string, std::set<char32_t>>;

FontSet ReadFontSet(const fs::path& folder) {
    FontSet fonts;
    for (const fs::path& file : ListSources(folder, font::kSuffix)) {
        // The entry is made before any glyph is read, so a font without glyphs still counts as
        // part of the set and lacks every character.
        std::set<char32_t>& characters = fonts[file.filename().string()];
        const XmlSource source(file);
        for (const pugi::xml_node glyph : source.GetRoot().child(font::kChars).children(font::kChar)) {
            characters.insert(static_cast<char32_t>(glyph.attribute(font::kId).as_uint()));
        }
    }
    return fonts;
}

// Names the file for messages only, relative to the source folder; nothing is opened by this path.
std::string FileOf(std::string_view identifier) {
    return fmt::format("text/{}.txt", base::ToLower(identifier));
}

std::string Describe(char32_t character) {
    std::string text;
    base::AppendUtf8(text, character);
    return fmt::format("'{}' (U+{:04X})", text, static_cast<std::uint32_t>(character));
}

/// A message for each character of the texts that some font of the set lacks, naming the first text with it.
void CheckGlyphs(std::string_view file, const std::map<std::string, std::string>& texts, const FontSet& fonts,
                 std::string_view folder, std::vector<std::string>& problems) {
    if (fonts.empty()) {
        problems.push_back(fmt::format("{}: the bundle has no fonts in {}", file, folder));
        return;
    }
    // Shared by all the texts of one call, so a character that a hundred texts use is reported
    // once, with the first text in key order.
    std::set<char32_t> reported;
    for (const auto& [key, text] : texts) {
        for (const char32_t character : base::DecodeUtf8(text)) {
            // Control characters such as line breaks are not drawn, so no font needs them.
            if (character < U' ' || reported.contains(character)) continue;
            for (const auto& [name, characters] : fonts) {
                if (characters.contains(character)) continue;
                problems.push_back(fmt::format("{}: {} of \"{}\" is not in {}{}", file, Describe(character),
                                               key, folder, name));
                reported.insert(character);
                // One message a character is enough: if three fonts lack it, only the first by
                // file name is given.
                break;
            }
        }
    }
}

}  // namespace

std::vector<std::string> CheckTranslations(const std::vector<NameUse>& uses,
                                           const std::vector<Translation>& translations,
                                           const fs::path& contentRoot) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> english;
    for (const NameUse& use : uses) {
        // Each text is mapped to itself, so that CheckGlyphs can take English in the same form as
        // a translation. Repeated uses of a text fall together here.
        if (use.kind == NameKind::Text && !use.name.empty()) english.emplace(use.name, use.name);
    }
    const FontSet defaultSet = ReadFontSet(contentRoot / font::kDefaultFolder);
    const FontSet alternativeSet = ReadFontSet(contentRoot / font::kAlternativeFolder);
    CheckGlyphs("the English texts", english, defaultSet, font::kDefaultFolder, problems);

    // The first language is skipped because it is English, whose texts are the keys and were
    // checked above.
    for (const strings::Language& language : strings::kAllLanguages | std::views::drop(1)) {
        const std::string file = FileOf(language.identifier);
        const auto translation =
            std::ranges::find(translations, std::string_view(language.identifier), &Translation::identifier);
        if (translation == translations.end()) {
            problems.push_back(fmt::format("{}: the language has no file", file));
            continue;
        }
        for (const auto& [key, text] : english) {
            // A key whose translation was left blank is in `untranslated` and not in `texts`, so
            // it is reported here just like one that the file does not mention.
            if (!translation->texts.contains(key)) {
                problems.push_back(fmt::format("{}: \"{}\" is not translated", file, key));
            }
        }
        const auto checkStale = [&](const std::string& key) {
            if (!english.contains(key)) {
                problems.push_back(fmt::format("{}: the game no longer uses \"{}\"", file, key));
            }
        };
        for (const auto& [key, text] : translation->texts) checkStale(key);
        // Blank entries can be out of date too, and the loop above does not see them.
        std::ranges::for_each(translation->untranslated, checkStale);
        CheckGlyphs(file, translation->texts, language.usesAlternativeFonts ? alternativeSet : defaultSet,
                    language.usesAlternativeFonts ? font::kAlternativeFolder : font::kDefaultFolder,
                    problems);
    }
    return problems;
}

}  // namespace bake
