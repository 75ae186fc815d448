// The fonts of `fonts.xml`, each in two sets: one for Latin and Cyrillic, one for Chinese, Japanese and
// Korean.

#include <fmt/format.h>

#include "bake/core/bakery.hpp"
#include "bake/core/source_files.hpp"
#include "bake/kinds/text/bitmap_font.hpp"
#include "bake/kinds/text/translations.hpp"
#include "base/utf8.hpp"
#include "engine/content/content_format.hpp"

namespace bake {
namespace {

namespace fs = std::filesystem;
namespace font = engine::format::font;

// Goes into the key of each font job. The key sees the inputs but not the drawing code, so raise
// this when a change in BakeFont alters its output.
constexpr int kVersion = 3;
constexpr int kSpecimenWidth = 1760;

/// Players' names and prices come from outside, so both sets hold more than the game's own texts need.
constexpr std::pair<char32_t, char32_t> kBasicRanges[] = {{U' ', U'~'}, {U'\u00A0', U'ÿ'}, {U'А', U'я'}};
constexpr std::u32string_view kBasicExtras = U"ЁёŒœŸ…•–—‘’‚“”„€";

// Gathers the basic characters, the English texts and the translations of those languages that use
// the set asked for. English texts go into both sets. The result is sorted and free of duplicates,
// so the order in which texts are found does not affect a job's key.
std::set<char32_t> ListCharacters(const std::vector<NameUse>& uses,
                                  const std::vector<Translation>& translations, bool alternativeSet) {
    std::set<char32_t> characters(kBasicExtras.begin(), kBasicExtras.end());
    for (const auto& [first, last] : kBasicRanges) {
        for (char32_t character = first; character <= last; ++character) characters.insert(character);
    }
    const auto add = [&](const std::string& text) {
        for (const char32_t character : base::DecodeUtf8(text)) {
            // Control characters such as line breaks steer the layout and have no glyph; asking
            // for one could make BakeFont throw for want of a face.
            if (character >= U' ') characters.insert(character);
        }
    };
    for (const NameUse& use : uses) {
        if (use.kind == NameKind::Text) add(use.name);
    }
    for (const Translation& translation : translations) {
        if (translation.usesAlternativeFonts != alternativeSet) continue;
        for (const auto& [key, text] : translation.texts) add(text);
    }
    return characters;
}

// Keeps the order of the XML, which matters: a character comes from the first face that has it, so
// moving a face can change the look of letters that several faces share.
std::vector<FontRecipe::Face> ReadFaces(const XmlSource& source, pugi::xml_node set) {
    std::vector<FontRecipe::Face> faces;
    for (const pugi::xml_node face : set.children("face")) {
        Blaming([&] { return source.Locate(face); },
                [&] {
                    faces.push_back({FontFile::Find(source.Require(face, "pattern")),
                                     ToNumber(source.Require(face, "weight"))});
                });
    }
    return faces;
}

// Leaves `faces` and `characters` empty. They belong to the set and not to the font, so Plan fills
// them in before it makes the job.
FontRecipe ReadRecipe(const XmlSource& source, pugi::xml_node node) {
    return Blaming([&] { return source.Locate(node); },
                   [&] {
                       return FontRecipe{
                           .name = source.Require(node, "name"),
                           .size = static_cast<int>(ToNumber(source.Require(node, "size"))),
                           .lineHeight = static_cast<int>(ToNumber(source.Require(node, "lineHeight"))),
                           .weight = ToNumber(source.Require(node, "weight"))};
                   });
}

Job MakeFontJob(const FontRecipe& recipe, const std::string& folder, const fs::path& outputDir) {
    Hash key;
    // Whatever shapes the glyphs has to be added here, or a change to it would leave the key as it
    // was. A font file is known by its path, size and index, which spares reading it.
    key.Add(kVersion).Add(recipe.size).Add(recipe.lineHeight).Add(recipe.weight);
    for (const auto& face : recipe.faces)
        key.Add(face.file.path).Add(fs::file_size(face.file.path)).Add(face.file.index).Add(face.weight);
    for (const char32_t character : recipe.characters) key.Add(character);
    const std::string stem = folder + recipe.name;
    // The job's function captures copies, so it does not depend on the recipe and paths of the
    // caller, which are gone once Plan returns.
    return {.name = stem,
            .key = key.Get(),
            .outputs = {stem + font::kSuffix, stem + engine::format::kImageSuffix},
            .run = [=] { BakeFont(recipe, outputDir / folder); }};
}

void Plan(Bakery& bakery) {
    const XmlSource source(bakery.sourceDir / "fonts.xml");
    const std::vector<NameUse> uses = ScanNames(bakery.sourceDir);
    const std::vector<Translation> translations = LoadTranslations(bakery.sourceDir);
    // Each font is baked once for each set, so two sets and three fonts make six jobs. Faces and
    // characters are worked out once a set and shared by its fonts.
    for (const pugi::xml_node set : source.GetRoot().children("set")) {
        const std::string folder = fmt::format("fonts/{}/", source.Require(set, "folder"));
        const auto faces = ReadFaces(source, set);
        // The folder alone tells which translations a set serves. It is compared whole, with the
        // leading `fonts/` and the closing slash added above.
        const auto characters = ListCharacters(uses, translations, folder == font::kAlternativeFolder);
        for (const pugi::xml_node node : source.GetRoot().children("font")) {
            FontRecipe recipe = ReadRecipe(source, node);
            recipe.faces = faces;
            recipe.characters = characters;
            bakery.jobs.Add(
                MakeFontJob(recipe, fmt::format("{}/{}", kContentRoot, folder), bakery.outputDir));
        }
    }
}

// Works from the baked files in the output folder, so the fonts must have been baked before. Each
// specimen shows a sample line and then all the glyphs of the font, in the order of its file.
void Sheets(const Bakery& bakery, const fs::path& dir) {
    const fs::path root = bakery.outputDir / kContentRoot;
    ContactSheet sheet;
    for (const fs::path& file : ListSources(root / "fonts", font::kSuffix)) {
        std::u32string text =
            U"Park the yellow van in bay 12 to win 4,500 coins! Уровень пройден. Größe, café, señal…\n";
        const XmlSource source(file);
        for (const pugi::xml_node glyph : source.GetRoot().child(font::kChars))
            text += static_cast<char32_t>(glyph.attribute(font::kId).as_uint());
        sheet.Add(file.lexically_relative(root), SetSpecimen(file, text, kSpecimenWidth));
    }
    sheet.Write(dir / "fonts");
}

const Kind kFonts("fonts", Plan, Sheets);

}  // namespace
}  // namespace bake
