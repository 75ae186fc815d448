#include "engine/scene/nodes/text_fit.hpp"

#include <gtest/gtest.h>

#include "engine/scene/nodes/text_node.hpp"
#include "support/engine/engine_fixture.hpp"

namespace engine {
namespace {

class TextFitting : public support::EngineTest {
protected:
    TextFitting() { WriteBlockFont(kFont, U"停好车再见了朋友们"); }

    static constexpr const char* kFont = "blocks";
};

TEST_F(TextFitting, SharesAWrappedTextEvenlyBetweenItsLines) {
    const struct {
        const char* text;
        int roomColumns;
        int lines;
        /// Of the widest line, when the text is wrapped into the fitted box.
        int widestColumns;
    } cases[] = {
        // Filled line by line, the last word would stand alone.
        {"aaa bbb ccc ddd", 12, 2, 7},
        {"aa bb cc dd ee ff gg", 16, 2, 11},
        {"aaaaaa b", 7, 2, 6},
        {"停好车再见了朋友们", 8, 2, 5},
        // Fits as it is.
        {"aaa bbb", 12, 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextNode node(kFont, c.text);
        const TextFit fit =
            FitText(node, {static_cast<float>(c.roomColumns * kGlyphAdvance), 3 * kLineHeight});
        EXPECT_EQ(fit.scale, 1);
        EXPECT_EQ(fit.box.y, c.lines * kLineHeight);
        // The widest line ends in a glyph's ink, one unit short of its advance; wrapping may want a little
        // more.
        EXPECT_GE(fit.box.x, c.widestColumns * kGlyphAdvance - 1);
        EXPECT_LE(fit.box.x, c.widestColumns * kGlyphAdvance + 2);
    }
}

}  // namespace
}  // namespace engine
