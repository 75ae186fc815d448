#include <gtest/gtest.h>

#include <string>

#include "host/views/canvas.hpp"
#include "host/web/html_page.hpp"

namespace host {
namespace {

float WidthOf(const std::string& text) {
    return MeasureText(text, {}).x;
}

/// The height of so many lines of a word wrapped at that width.
float HeightOf(int lines, const std::string& word, float width) {
    std::string text = word;
    for (int i = 1; i < lines; ++i) text += "\n" + word;
    return MeasureText(text, {}, width).y;
}

TEST(HostText, BreaksWhereTheGamesTextsBreakAndSharesTheLinesOutEvenly) {
    const struct {
        const char* text;
        /// Room for this much of the text on a line, and one point more.
        const char* room;
        int lines;
        /// As wide as the widest line of the text wrapped into the narrowest box that keeps its lines.
        const char* widest;
    } cases[] = {
        // Filled line by line, the last word would stand alone.
        {"aaaa bbbb cccc dddd", "aaaa bbbb cccc", 2, "aaaa bbbb"},
        // Chinese breaks between any two characters.
        {"停好车再见了朋友们好", "停好车再见了朋", 2, "停好车再见"},
        // Korean breaks only at spaces, never between the syllables of a word.
        {"가나다 라마바사아자", "가나다 라마바", 2, "라마바사아자"},
        // Fits as it is.
        {"aaaa bbbb", "aaaa bbbb cccc", 1, "aaaa bbbb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const float room = WidthOf(c.room) + 1;
        const Vector2 size = MeasureText(c.text, {}, room);
        EXPECT_EQ(size.y, HeightOf(c.lines, c.widest, room));
        EXPECT_NEAR(size.x, WidthOf(c.widest), 1.5f);
    }
}

TEST(HostText, ACentredTextSharedOutEvenlyStaysInTheMiddleOfItsBox) {
    constexpr float kWidth = 300;
    constexpr float kHeight = 100;
    const std::string text = "Each account on this computer keeps its own progress.";
    ASSERT_LT(MeasureText(text, {}, kWidth).x, kWidth - 40) << "the lines are not shared out";

    Canvas canvas({kWidth, kHeight}, 1);
    canvas.DrawText(text, {.color = Color::White, .align = TextAlign::Centre}, {0, 0, kWidth, kHeight});
    const Image image = canvas.ToImage();
    int left = image.width;
    int right = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GE(right, left);
    EXPECT_NEAR(left + right + 1, image.width, 4) << left << " to " << right;
}

TEST(HostText, APageBreaksWhereTheGamesTextsBreakAndCanShareItsLinesOut) {
    // A text on one line is as narrow as it can be.
    const auto widthOf = [](const std::string& text) {
        return BalanceHtmlLines("<p>" + text + "</p>", 2000);
    };
    const float words = widthOf("aaaa bbbb cccc");
    EXPECT_NEAR(BalanceHtmlLines("<p>aaaa bbbb cccc dddd</p>", words + 1), widthOf("aaaa bbbb"), 2);
    // No word is narrowed into overflowing.
    EXPECT_GE(BalanceHtmlLines("<p>aaaaaaaaaaaa bb</p>", widthOf("aaaaaaaaaaaa b")), widthOf("aaaaaaaaaaaa"));
    // Japanese breaks between characters, kana too, and the two lines of ten characters take five each.
    const float japanese = widthOf("ありがとうございます");
    const float shared = BalanceHtmlLines("<p>ありがとうございます</p>", japanese * 0.7f);
    EXPECT_NEAR(shared, japanese / 2, 2);
    const HtmlPage page("<p>ありがとうございます</p>", "", {japanese * 0.7f, 200}, {});
    EXPECT_LE(page.GetSize().x, japanese * 0.7f);
}

TEST(HostText, ALinkThatFitsOnALineIsNotPartedNorPartedFromItsCommaButOneWiderThanItsLineIs) {
    const std::string html = R"(<p>aaaa bbbb <a href="http://x.test/">cc dd</a>, eeee ffff</p>)";
    const auto layOut = [&html](float width) {
        HtmlPage page(html, "", {width, 400}, {});
        EXPECT_EQ(page.GetText(), "aaaa bbbb cc dd, eeee ffff");
        EXPECT_LE(page.GetSize().x, width) << "a word sticks out";
        return page.GetLinks().at(0);
    };
    constexpr float kMargins = 2 * 16;
    // Wide enough for all, the link sits on the first line after the first two words.
    const HtmlPage::Link whole = layOut(2000);
    ASSERT_GT(whole.box.x, 16);
    const float comma = WidthOf(",");
    const struct {
        const char* room;
        float width;
        bool moves;
    } cases[] = {
        {"the first two words and the link's first word", whole.box.x + whole.box.width * 0.6f + 16, true},
        {"the first two words and the link, not its comma", whole.box.GetRight() + comma / 2 + 16, true},
        {"the first two words, the link and its comma", whole.box.GetRight() + comma + 24, false},
    };
    for (const auto& c : cases) {
        const HtmlPage::Link link = layOut(c.width);
        EXPECT_NEAR(link.box.width, whole.box.width, 2) << c.room;
        EXPECT_EQ(link.box.x == 16, c.moves) << c.room;
        EXPECT_EQ(link.box.y > whole.box.y + whole.box.height / 2, c.moves) << c.room;
        // It is still the one link where it went.
        HtmlPage page(html, "", {c.width, 400}, {});
        EXPECT_EQ(page.FindLink(link.box.GetCentre()), "http://x.test/") << c.room;
    }
    // Narrower than the link, it breaks inside as any text does.
    EXPECT_LT(layOut(whole.box.width * 0.7f + kMargins).box.width, whole.box.width * 0.7f);
    // An empty link has nothing to keep together.
    EXPECT_GT(HtmlPage(R"(<p>aaaa <a href="http://x.test/"></a>, bbbb</p>)", "", {60, 400}, {}).GetSize().y,
              0);
}

TEST(HostText, ALinkInJapaneseIsNotPartedAtAnyWidthThatHoldsIt) {
    const std::string html =
        R"(<p>運転を始める前に、<a href="http://x.test/">利用規約</a>、<a href="http://y.test/">)"
        R"(プライバシーポリシー</a>に同意してください。</p>)";
    const float whole = HtmlPage(html, "", {2000, 400}, {}).GetLinks().at(0).box.width;
    for (float width = 200; width < 600; width += 8) {
        const HtmlPage page(html, "", {width, 400}, {});
        EXPECT_NEAR(page.GetLinks().at(0).box.width, whole, 2) << width;
    }
}

TEST(HostText, APageEndsALineAtABreak) {
    const auto heightOf = [](const std::string& html) {
        return HtmlPage(html, "", {2000, 400}, {}).GetSize().y;
    };
    const float oneLine = heightOf("<p>aaaa bbbb</p>");
    EXPECT_GT(heightOf("<p>aaaa<br>bbbb</p>"), oneLine + 10);
    EXPECT_GT(heightOf(R"(<p>aaaa <br><a href="http://x.test/">bbbb</a></p>)"), oneLine + 10);
}

}  // namespace
}  // namespace host
