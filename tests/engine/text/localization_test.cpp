/*
 * Checks translation, the fallback to English, the detection of a language from locale tags and
 * the hash of the text keys. The fixture writes a small strings file that lists two languages, and
 * the tests load it for one language and then change to others.
 */
#include "base/utf8.hpp"
#include "engine/content/bitmap_font_manager.hpp"
#include "engine/content/content_format.hpp"
#include "engine/text/localization_manager.hpp"
#include "framework/graphics/texture_2d.hpp"
#include "support/engine/engine_fixture.hpp"

namespace engine {
namespace {

constexpr int kFrench = 2;
constexpr int kGerman = 6;
constexpr int kJapanese = 12;

class Localization : public support::EngineTest {
protected:
    // The list says FR while the strings say fr, so matching a language must ignore case. One text
    // has no Japanese entry and another has an empty French one, which counts as untranslated.
    Localization() {
        WriteContent(format::strings::kPath, R"({"languages": ["FR", "ja"], "strings": {
            "Play": {"fr": "Jouer", "ja": "プレイ"}, "Café…": {"fr": "Bistro"}, "Stop": {"fr": ""}}})");
    }

    LocalizationManager& texts = *EngineServices::LocalizationManager;
};

TEST_F(Localization, TranslatesWhatItCanAndLeavesTheRestEnglish) {
    texts.LoadStrings(format::strings::kPath, kFrench);
    EXPECT_EQ(Translate("Play"), "Jouer");
    EXPECT_EQ(Translate("Café…"), "Bistro");
    EXPECT_EQ(Translate("Stop"), "Stop");
    EXPECT_EQ(Translate("Unknown"), "Unknown");
    EXPECT_EQ(Translate(""), "");
}

TEST_F(Localization, AnUnlistedOrUnknownLanguageFallsBackToEnglish) {
    for (const int language : {kGerman, 99, -1}) {
        // Reloading French in each round gives the fallback real strings to drop; otherwise the
        // later rounds would start out in English already.
        texts.LoadStrings(format::strings::kPath, kFrench);
        texts.SetLanguage(language);
        EXPECT_EQ(texts.GetRequestedLanguage(), language);
        EXPECT_EQ(texts.GetCurrentLanguage(), LocalizationManager::kBaseLanguage);
        EXPECT_FALSE(texts.HasString("Play"));
    }
}

TEST_F(Localization, ListenersOfAChangeAlreadyGetTheNewFontSet) {
    WriteBlockFont("body");
    const auto pageInUse = [] {
        return EngineServices::BitmapFontManager->GetFont("BODY")->GetTexture()->GetName();
    };
    texts.LoadStrings(format::strings::kPath, LocalizationManager::kAutomatic);
    EXPECT_EQ(pageInUse(), "fonts/default/body");

    std::string seen;
    // Reads the font page and the string inside the callback, so both must have changed before
    // listeners are called.
    const Subscription changed =
        texts.LanguageChanged.Subscribe([&] { seen += pageInUse() + Translate("Play"); });
    texts.SetLanguage(kJapanese);
    EXPECT_EQ(seen, "fonts/cjk/bodyプレイ");
}

TEST_F(Localization, DetectsTheLanguageOfALocale) {
    // The preferred tag goes first and the locale counts only if that matches nothing: zh-Hant
    // with en-US gives 5, but sv with de-AT gives 6. With no match in either, the result is 1.
    const struct {
        const char* preferred;
        const char* locale;
        int language;
    } cases[] = {
        {"", "", 1},           {"C", "C", 1},           {"sv-SE", "sv-SE", 1},  {"fr-CA", "fr-CA", 2},
        {"pt-BR", "pt-BR", 3}, {"pt-PT", "pt-PT", 9},   {"zh-CN", "zh-CN", 4},  {"zh-HK", "zh-HK", 5},
        {"zh-SG", "zh-SG", 4}, {"zh-Hant", "en-US", 5}, {"es-MX", "es-MX", 13}, {"sv", "de-AT", 6},
        {"ko", "ko", 14},      {"zh-TW", "zh-TW", 5},   {"es", "es-ES", 11},    {"", "pt-BR", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts.DetectLanguage(c.preferred, c.locale), c.language) << c.preferred;
}

TEST(HashKey, RunsOverUtf16CodeUnits) {
    for (const std::string_view key : {"", "a", "A key long enough to wrap around", "é…漢", "🚗"}) {
        std::uint32_t expected = 5381;
        // Wraps modulo 2^32. "a" gives 5381 * 33 + 97 = 177670, and the car takes two rounds, one
        // for each surrogate.
        for (const char16_t unit : ToUtf16(key)) expected = expected * 33 + unit;
        EXPECT_EQ(LocalizationManager::HashKey(key), expected) << key;
    }
}

}  // namespace
}  // namespace engine
