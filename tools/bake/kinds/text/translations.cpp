/*
 * Reads the translation files, builds the game's strings file from them and writes blank files for
 * translators. LoadTranslations looks for a file for each language of the engine's list and has
 * ReadTexts parse it; a mistake in a file is thrown together with its place. FormatStringsFile
 * checks for clashing hashes before it puts the texts together. The English text itself is the key
 * throughout, so rewording one cuts it off from its translations until the files follow.
 */
#include "bake/kinds/text/translations.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "bake/core/bakery.hpp"
#include "bake/core/source_files.hpp"
#include "base/json.hpp"
#include "base/strings.hpp"
#include "engine/content/content_format.hpp"

namespace bake {
namespace {

namespace fs = std::filesystem;
namespace strings = engine::format::strings;

std::string Unescape(std::string_view text) {
    return base::ReplaceAll(base::ReplaceAll(text, "\\n", "\n"), "\\#", "#");
}

std::string Escape(std::string_view text) {
    // Only a '#' at the start needs the backslash, since there it would look like the headings
    // that FormatBlankTranslation writes. Line breaks are spelled out because a text must stay on
    // one line.
    return (text.starts_with('#') ? "\\" : "") + base::ReplaceAll(text, "\n", "\\n");
}

std::set<std::string_view> ListPlaceholders(std::string_view text) {
    std::set<std::string_view> placeholders;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        // Takes a placeholder without its closing brace: "{count} of {total}" gives "{count" and
        // "{total". One that is never closed runs to the end of the text. Being a set, the result
        // ignores order and repeats, so a translation may move placeholders about. The views point
        // into `text`, which must outlive them.
        placeholders.insert(text.substr(open, text.find('}', open) - open));
    }
    return placeholders;
}

Translation ReadTexts(const fs::path& file, const strings::Language& language) {
    Translation translation{language.identifier, language.usesAlternativeFonts};
    std::map<std::string, std::string>& texts = translation.texts;
    const std::vector<SourceLine> lines = ReadLines(file);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        // The lines come in pairs. The test for the last line stands before the look at `i + 1`,
        // which would otherwise reach past the end.
        if (lines[i].text.starts_with('=') || i + 1 == lines.size() || !lines[i + 1].text.starts_with('=')) {
            throw SourceError(lines[i].where,
                              "expected an English text and, below it, '= ' and its translation");
        }
        const std::string key = Unescape(lines[i].text);
        const std::string_view written = std::string_view(lines[i + 1].text).substr(1);
        // A key counts as untranslated until its translation is found, so it is in exactly one of
        // the two collections after its pair is read. Looking in both therefore finds any repeat,
        // blank or not.
        if (texts.contains(key) || !translation.untranslated.insert(key).second) {
            throw SourceError(lines[i].where, "this text is translated twice");
        }
        // A blank translation is no error: the key stays in `untranslated`, and CheckTranslations
        // reports it.
        if (base::Trim(written).empty()) continue;
        translation.untranslated.erase(key);
        // Drops just the one space that belongs to '= '; further spaces are part of the
        // translation.
        const std::string text = Unescape(written.substr(written.starts_with(' ') ? 1 : 0));
        if (ListPlaceholders(key) != ListPlaceholders(text)) {
            throw SourceError(lines[i + 1].where,
                              "the translation's placeholders differ from the English text's");
        }
        texts.emplace(key, text);
    }
    return translation;
}

void RejectEqualHashes(const std::vector<Translation>& translations, const std::vector<NameUse>& uses) {
    std::map<std::uint32_t, std::string> keys;
    const auto add = [&](const std::string& key, const SourceLocation& where) {
        // The first text with a hash stays in the map. The same text met again compares equal and
        // passes, while a different one is a clash.
        const std::string& first = keys.try_emplace(strings::HashKey(key), key).first->second;
        if (first != key)
            throw SourceError(where, fmt::format("'{}' and '{}' have the same hash: reword one", first, key));
    };
    for (const NameUse& use : uses) {
        if (use.kind == NameKind::Text) add(use.name, use.where);
    }
    for (const Translation& translation : translations) {
        for (const auto& [key, text] : translation.texts)
            add(key, {"text/" + translation.identifier + ".txt"});
    }
}

void Plan(Bakery& bakery) {
    bakery.AddFile(fmt::format("{}/{}", kContentRoot, strings::kPath),
                   FormatStringsFile(LoadTranslations(bakery.sourceDir), ScanNames(bakery.sourceDir)));
}

const Kind kStrings("strings", Plan);

}  // namespace

std::vector<Translation> LoadTranslations(const fs::path& sourceDir) {
    std::vector<fs::path> files = ListSources(sourceDir / "text", ".txt");
    std::vector<Translation> translations;
    for (const strings::Language& language : strings::kAllLanguages) {
        const fs::path file = sourceDir / "text" / (base::ToLower(language.identifier) + ".txt");
        // Each file found is struck off the list, so what remains after the loop belongs to no
        // known language. A language without a file is passed over here.
        if (std::erase(files, file) == 0) continue;
        translations.push_back(ReadTexts(file, language));
    }
    if (!files.empty()) throw SourceError({files.front()}, "the game has no language of this name");
    return translations;
}

std::string FormatStringsFile(const std::vector<Translation>& translations,
                              const std::vector<NameUse>& uses) {
    RejectEqualHashes(translations, uses);
    base::Json languages = base::Json::array();
    std::map<std::string, base::Json> texts;
    for (const Translation& translation : translations) {
        languages.push_back(translation.identifier);
        // Grouped by text and then by language, so one entry holds all translations of a text. A
        // text that no language translates gets no entry.
        for (const auto& [key, text] : translation.texts) texts[key][translation.identifier] = text;
    }
    return base::DumpJson({{strings::kLanguages, languages}, {strings::kStrings, texts}});
}

std::string FormatBlankTranslation(const std::vector<NameUse>& uses) {
    std::string text;
    std::set<std::string> listed;
    fs::path heading;
    for (const NameUse& use : uses) {
        // The insertion comes last, so only real texts are listed, each at its first use.
        if (use.kind != NameKind::Text || use.name.empty() || !listed.insert(use.name).second) continue;
        // Compares with the last heading only, so uses from one file should stand together, or its
        // heading appears again.
        if (use.where.file.stem() != heading) {
            heading = use.where.file.stem();
            text += fmt::format("\n# {}\n", heading.string());
        }
        // Gives the text and a bare '=' below it, which ReadTexts accepts as not yet translated.
        text += Escape(use.name) + "\n=\n";
    }
    return text;
}

}  // namespace bake
