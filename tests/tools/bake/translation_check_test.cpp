/*
 * Checks the complaints raised about translations against a small made-up game. The fixture writes
 * three fonts into a temporary content folder and holds a fixed list of name uses; each test
 * starts from complete translations, changes some of them and compares the entire list of
 * complaints, order included. The last test reads translations from text files instead, covering
 * blank and repeated entries.
 */
#include "bake/kinds/text/translation_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>

#include "bake/core/source_files.hpp"
#include "engine/content/content_format.hpp"
#include "support/base/temporary_folder.hpp"

namespace bake {
namespace {

namespace strings = engine::format::strings;

class TranslationCheck : public testing::Test {
protected:
    // The members below are already set up when this body runs, so the content path can be used.
    // The title font has 遊 and the label font beside it does not, which lets a test tell the two
    // apart.
    TranslationCheck() {
        WriteFont("fonts/default/label.fnt", U"é");
        WriteFont("fonts/cjk/label.fnt", U"");
        WriteFont("fonts/cjk/title.fnt", U"遊");
    }

    /// A font of the printable ASCII characters and the extras.
    void WriteFont(const std::string& name, std::u32string_view extras) {
        std::u32string characters(extras);
        for (char32_t character = U' '; character <= U'~'; ++character) characters += character;
        std::string chars;
        for (const char32_t character : characters) {
            // The id is the code point in decimal, so é is written as 233.
            chars += "<char id=\"" + std::to_string(static_cast<std::uint32_t>(character)) + "\"/>";
        }
        WriteOutput(content / name, "<font><chars>" + chars + "</chars></font>");
    }

    /// Every language but English, each with both texts translated as given.
    static std::vector<Translation> TranslateAll(const std::string& play, const std::string& level) {
        std::vector<Translation> translations;
        // Dropping the first entry leaves out English, so English must stay first in that list.
        for (const strings::Language& language : strings::kAllLanguages | std::views::drop(1)) {
            translations.push_back(
                {language.identifier, language.usesAlternativeFonts, {{"Play", play}, {"Level {0}", level}}});
        }
        return translations;
    }

    std::vector<std::string> Check(const std::vector<Translation>& translations) const {
        return CheckTranslations(uses, translations, content);
    }

    // Members are set up in the order they are declared, so the folder has to come before the path
    // built from it.
    support::TemporaryFolder folder;
    const std::filesystem::path content = folder.GetPath() / "content";
    // "Play" is used in two places but should be reported once for a language. "Stale" is used
    // only as a region, so a text of that name counts as unused.
    const std::vector<NameUse> uses = {{NameKind::Text, "Play", {"a.cpp", 1}},
                                       {NameKind::Text, "Level {0}", {"a.cpp", 2}},
                                       {NameKind::Text, "Play", {"b.cpp", 1}},
                                       {NameKind::Region, "Stale", {"b.cpp", 2}}};
};

TEST_F(TranslationCheck, PassesWhenEveryLanguageTranslatesEveryTextWithItsOwnFonts) {
    EXPECT_EQ(Check(TranslateAll("Play", "Level {0}")), std::vector<std::string>{});
}

TEST_F(TranslationCheck, NamesMissingStaleAndUndrawableTexts) {
    std::vector<Translation> translations = TranslateAll("Play", "Level {0}");
    // Wrapping the literal in a string makes this a comparison of contents.
    std::erase_if(translations, [](const Translation& t) { return t.identifier == std::string("nl"); });
    // The result is used without a check, so the identifier must be among the translations; "nl"
    // no longer is.
    const auto find = [&](std::string_view identifier) {
        return std::ranges::find(translations, identifier, &Translation::identifier);
    };
    find("fr")->texts.erase("Play");
    find("fr")->untranslated.insert("Stale");
    find("de")->texts["Gone"] = "Weg";
    find("es")->texts["Play"] = "Jugár";
    find("ja")->texts["Play"] = "遊戲";
    find("ko")->texts["Play"] = "Playé";
    // Missing and unused texts are expected first, then the characters that cannot be drawn.
    // Having 遊 in the title font does not excuse the label font, and 戲, which neither has, is
    // reported once.
    EXPECT_EQ(Check(translations),
              (std::vector<std::string>{
                  "text/fr.txt: \"Play\" is not translated",
                  "text/fr.txt: the game no longer uses \"Stale\"",
                  "text/de.txt: the game no longer uses \"Gone\"",
                  "text/nl.txt: the language has no file",
                  "text/es.txt: 'á' (U+00E1) of \"Play\" is not in fonts/default/label.fnt",
                  "text/ja.txt: '遊' (U+904A) of \"Play\" is not in fonts/cjk/label.fnt",
                  "text/ja.txt: '戲' (U+6232) of \"Play\" is not in fonts/cjk/label.fnt",
                  "text/ko.txt: 'é' (U+00E9) of \"Play\" is not in fonts/cjk/label.fnt",
              }));
}

TEST_F(TranslationCheck, ABlankTranslationCountsAsMissingAndAFileMayNotRepeatAText) {
    const std::filesystem::path sources = folder.GetPath() / "sources";
    // A text stands on one line and its translation follows "=" on the next; nothing after "="
    // leaves it untranslated.
    WriteOutput(sources / "text/fr.txt", "Play\n=\nLevel {0}\n= Niveau {0}\n");
    const std::vector<Translation> loaded = LoadTranslations(sources);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].untranslated, std::set<std::string>{"Play"});
    EXPECT_EQ(loaded[0].texts, (std::map<std::string, std::string>{{"Level {0}", "Niveau {0}"}}));

    // Both orders are tried, because a blank entry must count as a first mention just as a filled
    // one does.
    for (const char* repeated : {"Play\n=\nPlay\n= Jouer\n", "Play\n= Jouer\nPlay\n=\n"}) {
        WriteOutput(sources / "text/fr.txt", repeated);
        EXPECT_THROW(LoadTranslations(sources), SourceError) << repeated;
    }
}

}  // namespace
}  // namespace bake
