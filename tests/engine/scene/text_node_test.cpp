#include "engine/scene/nodes/text_node.hpp"

#include <gtest/gtest.h>

#include "support/engine/engine_fixture.hpp"

namespace engine {
namespace {

class TextNodes : public support::EngineTest {
protected:
    static float WidthOf(int glyphs) { return static_cast<float>(glyphs * kGlyphAdvance - 1); }
};

// The language's set has the Latin letters; the other one has these kana too, as the texts of its
// languages need them. A player's name is shown in whichever script it was typed.
TEST_F(TextNodes, DrawATextThatTheLanguagesFontLacksFromTheOtherSet) {
    WriteBlockFont("names", {}, FontSet::Default);
    WriteBlockFont("names", U"ドライバー", FontSet::Alternative);
    WriteBlockFont("latin", {}, FontSet::Default);
    const struct {
        const char* font;
        const char* text;
        float width;
    } cases[] = {
        {"names", "Driver", WidthOf(6)},
        {"names", "ドライバー", WidthOf(5)},
        {"names", "ドライバー 2", WidthOf(7)},
        // Neither set has it all: the language's font skips what it lacks.
        {"names", "王 ドライバー", 0},
        {"names", "Driver 王", 6 * kGlyphAdvance},
        // The other set has no such font.
        {"latin", "ドライバー", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextNode node(c.font, c.text);
        EXPECT_FLOAT_EQ(node.MeasureText().x, c.width);
        node.SetText("");
        node.SetText(c.text);
        EXPECT_FLOAT_EQ(node.MeasureText().x, c.width) << "set again";
    }
}

}  // namespace
}  // namespace engine
