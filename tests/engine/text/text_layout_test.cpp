/*
 * Checks where the text layout breaks lines, how it measures them and where it puts the glyphs,
 * using fonts built in memory with simple numbers. A text is set once with its font and can then
 * be arranged repeatedly, as a box or as a single line.
 */
#include "engine/text/text_layout.hpp"

#include <gtest/gtest.h>

#include "base/utf8.hpp"
#include "engine/content/bitmap_font_file.hpp"
#include "support/framework/pixels.hpp"

namespace engine {
namespace {

constexpr int kLineHeight = 20;
constexpr int kAdvance = 8;

/// Every character of the text but the question mark, all equally wide.
BitmapFontFile MonospacedFontFor(std::string_view text) {
    std::vector<FontChar> chars;
    // The added space gives every font one. Line break characters get glyphs too, so a layout that
    // leaves them out does so by its own rule.
    for (const char32_t character : DecodeUtf8(text) + U' ') {
        if (character == U'?') continue;
        chars.push_back({.id = static_cast<int>(character), .width = kAdvance, .xAdvance = kAdvance});
    }
    return {{}, {.lineHeight = kLineHeight}, {}, chars, {}};
}

/// The placed glyphs, with a bar for each line break.
std::string Describe(const TextLayout& layout) {
    std::string text;
    float y = 0;
    for (const auto& [glyph, pen] : layout.GetGlyphs()) {
        // One bar for each line height passed, so an empty line shows as two bars in a row. This
        // holds only without extra line spacing.
        for (; y < pen.y; y += kLineHeight) text += '|';
        AppendUtf8(text, static_cast<char32_t>(glyph->id));
    }
    // Adds the empty lines at the end, which have no glyph: in "a b c||d|" the d is at 40 and the
    // height is 80, which leaves one bar.
    for (y += kLineHeight; y < layout.GetSize().y; y += kLineHeight) text += '|';
    return text;
}

TEST(TextLayout, WrapsAtSpacesAndBetweenIdeographs) {
    // Zero columns means no limit. A space at the end of a line may hang over the edge, as in "aaa
    // |bb". A full stop or a long vowel mark does not start a line and an opening bracket does not
    // end one, unless nothing else fits. Korean words stay whole if a line can hold them.
    const struct {
        const char* text;
        int columns;
        const char* lines;
    } cases[] = {
        {"aa aaa", 3, "aa |aaa"},
        {"aaa bb", 3, "aaa |bb"},
        {"aaaaa", 2, "aa|aa|a"},
        {"a b c\r\n\nd\n", 0, "a b c||d|"},
        {"a?b", 2, "ab"},
        {"для всех", 5, "для |всех"},
        {"得 100 个金币奖励", 8, "得 100 个金|币奖励"},
        {"停好车。再见", 3, "停好|车。再|见"},
        {"按下「开始」", 3, "按下|「开|始」"},
        {"ゴーストカー", 5, "ゴースト|カー"},
        {"获得1000分", 4, "获得|1000|分"},
        {"차를 주차하세요", 6, "차를 |주차하세요"},
        {"주차하세요", 3, "주차하|세요"},
        {"。。。", 1, "。|。|。"},
    };
    for (const auto& c : cases) {
        const BitmapFontFile font = MonospacedFontFor(c.text);
        TextLayout layout;
        layout.SetText(font, c.text, true, {});
        layout.ArrangeBox(static_cast<float>(c.columns * kAdvance), 0, TextAlignment::Near);
        EXPECT_EQ(Describe(layout), c.lines);
    }
}

TEST(TextLayout, WithoutAWidthIsAsWideAsItsLongestLine) {
    const BitmapFontFile font = MonospacedFontFor("a");
    TextLayout layout;
    layout.SetText(font, "a\naaa\naa", true, {});
    layout.ArrangeBox(0, 0, TextAlignment::Near);
    EXPECT_EQ(layout.GetSize(), Vector2(3 * kAdvance, 3 * kLineHeight));
}

TEST(TextLayout, MeasuresWithKerningAndTheInkOfTheLastGlyph) {
    const BitmapFontFile font({}, {.lineHeight = kLineHeight}, {},
                              {{.id = 'A', .xAdvance = 10},
                               {.id = 'B', .width = 8, .xOffset = 1, .xAdvance = 30},
                               {.id = ' ', .xAdvance = 4}},
                              {{'A', 'B', -5}, {'A', 'B', -2}});
    // The last glyph counts with its offset and width instead of its advance, and the later
    // kerning pair wins: AB is 10 - 2 + 1 + 8 = 17. On a single line a line break is as wide as a
    // space, 10 + 4 + 9 = 23. An excluded space vanishes, so A and B kern across it.
    const struct {
        const char* text;
        const char32_t* excluded;
        int width;
    } cases[] = {{"AB", U"", 17}, {"BA", U"", 30}, {"A\nB", U"", 23}, {"A B", U" ", 17}};
    TextLayout layout;
    for (const auto& c : cases) {
        layout.SetText(font, c.text, false, c.excluded);
        layout.ArrangeLine();
        EXPECT_EQ(layout.GetSize(), Vector2(c.width, kLineHeight)) << c.text;
    }
}

TEST(TextLayout, AlignsEachLineOnWholeUnits) {
    const BitmapFontFile font = MonospacedFontFor("a");
    TextLayout layout;
    layout.SetText(font, "aa\na", true, {});

    // Halves are rounded down: (23 - 16) / 2 gives 3 and (23 - 8) / 2 gives 7. The spacing of 5
    // counts between the lines only, so the height is 20 + 5 + 20.
    layout.ArrangeBox(23, 5, TextAlignment::Centre);
    EXPECT_EQ(layout.GetGlyphs().front().pen, Vector2(3, 0));
    EXPECT_EQ(layout.GetGlyphs().back().pen, Vector2(7, 25));
    EXPECT_EQ(layout.GetSize(), Vector2(23, 45));

    layout.ArrangeBox(23, 0, TextAlignment::Far);
    EXPECT_EQ(layout.GetGlyphs().back().pen, Vector2(15, 20));
}

}  // namespace
}  // namespace engine
