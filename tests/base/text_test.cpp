/*
 * Pins the text helpers to fixed inputs: number parsing, Unicode conversion, message formatting,
 * encodings, compression, JSON and configuration. The tests share no state. Bad input mostly shows
 * as an empty result or as replacement characters, while Config::Parse throws an error that names
 * the file and line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/compression.hpp"
#include "base/config.hpp"
#include "base/encoding.hpp"
#include "base/format_text.hpp"
#include "base/json.hpp"
#include "base/parse.hpp"
#include "base/utf8.hpp"

namespace base {
namespace {

TEST(ParseInteger, TakesTheWholeTextOrNothing) {
    // Surrounding spaces and one sign are accepted. 2147483648 is one more than a 32-bit int can
    // hold, so it gives no value rather than wrapping.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"42", 42},   {" +7 ", 7}, {"-3", -3},        {"+-3", {}},
                 {"12px", {}}, {"", {}},    {"2147483648", {}}};
    for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;
}

TEST(ParseFloat, TakesOnlyFiniteNumbersWithAPoint) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {{"1.5", 1.5f}, {"-2e2", -200.f}, {"1,5", {}}, {"nan", {}}, {"inf", {}}, {"1e99", {}}};
    for (const auto& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << c.text;
}

TEST(Utf8, CountsCharactersAndReplacesInvalidBytes) {
    // The four characters take one, two, three and four bytes in UTF-8, and the last needs a
    // surrogate pair in UTF-16.
    const std::string text = "aé日🚗";
    EXPECT_EQ(DecodeUtf8(text), U"aé日🚗");
    EXPECT_EQ(EncodeUtf8(U"aé日🚗"), text);
    EXPECT_EQ(ToUtf16(text), u"aé日🚗");
    EXPECT_EQ(FirstCodePoints(text, 3), "aé日");

    // Cut short, overlong, a surrogate.
    EXPECT_EQ(DecodeUtf8("\xE6\x97"), std::u32string(2, kReplacementCharacter));
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), std::u32string(2, kReplacementCharacter));
    // Each invalid byte is replaced on its own, hence three characters for three bytes.
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), std::u32string(3, kReplacementCharacter));
}

TEST(FormatText, ReordersArgumentsAndSurvivesABrokenTranslation) {
    // An argument's text is inserted as it is: the "{0}" put in for {1} is not expanded again.
    EXPECT_EQ(FormatText("{1}: {0:02}", 7, "{0}"), "{0}: 07");
    EXPECT_EQ(FormatText("level {2", 7), "level {2");
    EXPECT_EQ(GroupThousands(-1250000), "-1,250,000");
    // The sign must not count as a digit, or this would read "-,999".
    EXPECT_EQ(GroupThousands(-999), "-999");
}

TEST(Encoding, MatchesThePublishedVectorsAndRefusesRubbish) {
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(EncodeBase64("fooba"), "Zm9vYmE=");
    EXPECT_EQ(DecodeBase64("Zm9v\nYg=="), "foob");
    for (const char* bad : {"Zm9", "Zm=v", "====", "Zm9*"}) EXPECT_FALSE(DecodeBase64(bad)) << bad;
    EXPECT_EQ(UrlEncode("a b/é~"), "a%20b%2F%C3%A9~");
    // A percent sign without two hex digits after it stays as plain text.
    EXPECT_EQ(UrlDecode("a%20b%zz%2"), "a b%zz%2");
}

TEST(Compression, NoticesDamageTruncationAndBombs) {
    const std::string text(100'000, 'x');
    std::string packed = Compress(text);
    EXPECT_EQ(Decompress(packed, text.size()), text);
    EXPECT_FALSE(Decompress(packed, text.size() - 1));
    EXPECT_FALSE(Decompress(packed.substr(0, packed.size() - 1), text.size()));
    // Flips one bit and leaves the length alone, so damage is what gets noticed here, not
    // truncation.
    packed[packed.size() - 6] ^= 1;
    EXPECT_FALSE(Decompress(packed, text.size()));
}

TEST(Json, BoundsNestingAndChecksTheKindOfEachMember) {
    EXPECT_FALSE(ParseJson(std::string(100'000, '[') + std::string(100'000, ']')));
    // Brackets inside a string are not nesting, even after an escaped quote, so a depth check has
    // to follow strings and escapes.
    EXPECT_TRUE(ParseJson("\"\\\"" + std::string(500, '[') + '"'));

    const Json object = *ParseJson(R"({"id": 9007199254740993, "huge": 18446744073709551615, "text": "5"})");
    // This is 2^53 + 1, which a double cannot hold; a detour through floating point would change
    // it.
    EXPECT_EQ(FindInteger(object, "id"), 9007199254740993);
    EXPECT_FALSE(FindInteger(object, "huge"));
    EXPECT_FALSE(FindInteger(object, "text"));
    EXPECT_EQ(DumpJson(Json("a\xFF")), "\"a\uFFFD\"");
}

TEST(Config, KeepsEmptyValuesAndNamesTheLineOfAMistake) {
    const Config config = Config::Parse("# note\nads.key = a=b\r\nads.id =\n", "game.conf");
    // Only the first equals sign splits a line, the carriage return is dropped, and the group's
    // keys lose their prefix.
    EXPECT_EQ(config.GetGroup("ads."), (SortedStringMap<std::string>{{"id", ""}, {"key", "a=b"}}));
    EXPECT_EQ(config.Get("ads.id", "fallback"), "");
    try {
        Config::Parse("a = 1\nb\n", "game.conf");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("game.conf:2:"));
    }
}

}  // namespace
}  // namespace base
