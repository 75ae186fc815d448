/*
 * Runs two link strippers and two style helpers over literal strings and compares the whole
 * result. In the table a null expectation means that the text must come back unchanged, so each
 * row goes through both strippers and a row meant for one also shows that the other leaves it
 * alone.
 */
#include "publisher/offers/support/html_text.hpp"

#include <gtest/gtest.h>

namespace offers {
namespace {

TEST(HtmlText, LinksAreStrippedToTheirAddressOrTheirWords) {
    const struct {
        const char* html;
        const char* withoutWebLinks;
        const char* withoutBookmarks;
    } cases[] = {
        {R"(Read <a href="http://legal.localhost/terms">the terms</a> now)",
         "Read http://legal.localhost/terms now", nullptr},
        {R"(<A class="x" HREF="HTTPS://site.localhost">site</A>)", "HTTPS://site.localhost", nullptr},
        {R"(Back to <a href="#top" style="color:red">the top</a>.)", nullptr, "Back to the top."},
        {R"(<a href="mailto:a@b">mail</a> <a name="x">x</a>)", nullptr, nullptr},
        // Neither the words nor the address may run over a line.
        {"<a href=\"#top\">the\ntop</a> <a href=\"http://a\nb\">b</a>", nullptr, nullptr},
        {R"(<a href="http://unclosed">never ends)", nullptr, nullptr},
        {R"(<a href="#1">one</a><a href="http://two">two</a>)", R"(<a href="#1">one</a>http://two)",
         R"(one<a href="http://two">two</a>)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripHttpAnchorTags(c.html), c.withoutWebLinks ? c.withoutWebLinks : c.html) << c.html;
        EXPECT_EQ(StripBookmarkAnchorTags(c.html), c.withoutBookmarks ? c.withoutBookmarks : c.html)
            << c.html;
    }
    // Two hundred thousand opening brackets that never become a tag: a matcher that recursed for
    // each character could run out of stack here.
    const std::string longPage(200000, '<');
    EXPECT_EQ(StripHttpAnchorTags(longPage), longPage);
}

TEST(HtmlText, TheBodyStyleGoesInFront) {
    // An empty font name drops the font-family rule altogether.
    EXPECT_EQ(ApplyBodyStyleWithFont("abc", "", 13), "<style>body{font-size: 13px}</style>abc");
    EXPECT_EQ(ApplyBodyStyleWithFont("abc", "Comfortaa", 20),
              "<style>body{font-size: 20px; font-family: 'Comfortaa'}</style>abc");
    EXPECT_EQ(ToCssRgb(Color(255, 0, 0)), "rgb(255,0,0)");
    // The fourth channel, 128, is left out, as the rgb() form has no place for it.
    EXPECT_EQ(ToCssRgb(Color(127, 127, 127, 128)), "rgb(127,127,127)");
}

}  // namespace
}  // namespace offers
