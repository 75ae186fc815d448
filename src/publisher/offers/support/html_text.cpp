/*
 * Builds and rewrites HTML by scanning text, without parsing it into a tree. Adding links walks
 * the page piece by piece, markup and plain text in turn, and touches only the plain pieces.
 * Removing links goes character by character, asks at each `<` whether a matching link starts
 * there, and puts its address or its words in place of the whole link. The style functions join
 * CSS properties into one string and put the caller's text in as markup, unescaped.
 */
#include "publisher/offers/support/html_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "base/strings.hpp"

namespace offers {
namespace {

std::string EscapeAttribute(std::string_view text) {
    // The ampersand has to go first; later it would also hit the `&` of the entities made below,
    // and `"` would end up as `&amp;quot;`.
    std::string escaped = ReplaceAll(text, "&", "&amp;");
    escaped = ReplaceAll(escaped, "\"", "&quot;");
    return ReplaceAll(ReplaceAll(escaped, "<", "&lt;"), ">", "&gt;");
}

/// The length of the tag at the start of `html`, or of the whole link if it opens one.
std::size_t MeasureMarkup(std::string_view html) {
    // A link is measured up to its closing tag, so that its words are skipped too and no link is
    // put inside another.
    const std::string_view ending = html.starts_with("<a ") ? "</a>" : ">";
    const std::size_t end = html.find(ending);
    // Markup that is never closed takes the rest of the page, which is then copied unchanged.
    return end == std::string_view::npos ? html.size() : end + ending.size();
}

// Starts with the separator, so the style must already hold a property when this is called.
void AddProperty(std::string& style, std::string_view name, std::string_view value) {
    if (!value.empty()) style += fmt::format("; {}: {}", name, value);
}

// The result counts from the start of `text`, not from `from`. A `from` past the end is cut back
// to it and finds nothing.
std::size_t FindIgnoringCase(std::string_view text, std::string_view part, std::size_t from = 0) {
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())),
                                   text.end(), part.begin(), part.end(), [](char a, char b) {
                                       // `tolower` is undefined for negative values, which a plain
                                       // `char` can hold for bytes outside ASCII, hence the casts.
                                       return std::tolower(static_cast<unsigned char>(a)) ==
                                              std::tolower(static_cast<unsigned char>(b));
                                   });
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// Both views point into the scanned page, so an anchor must not outlive it.
struct Anchor {
    std::size_t length;  ///< of the whole link, from its `<`
    std::string_view address;
    std::string_view words;
};

/// The link that starts at `html`, if it is one whose address begins with `prefix`. A scan rather than a
/// regular expression, which would recurse once for each character of a long page.
std::optional<Anchor> ReadAnchor(std::string_view html, std::string_view prefix) {
    constexpr std::string_view kAttribute = "href=\"";
    constexpr std::string_view kEnd = "</a>";
    if (!EqualsIgnoreCase(html.substr(0, 2), "<a")) return std::nullopt;
    const std::size_t tagEnd = html.find('>', 2);
    if (tagEnd == std::string_view::npos) return std::nullopt;
    // The last address in the tag is the one that counts.
    std::optional<Anchor> anchor;
    // Position 3 is the first one after `<a `. The search is cut off at the tag's end, so that an
    // address in a later tag is not taken for this one's.
    for (std::size_t at = FindIgnoringCase(html.substr(0, tagEnd), kAttribute, 3);
         at != std::string_view::npos; at = FindIgnoringCase(html.substr(0, tagEnd), kAttribute, at + 1)) {
        const std::size_t start = at + kAttribute.size();
        const std::size_t end = html.find('"', start);
        // The closing quote lies beyond the tag, or is missing: `npos` is larger than any position
        // and is caught here too.
        if (end > tagEnd) continue;
        const std::string_view address = html.substr(start, end - start);
        // An address that fails this test leaves an earlier match in place, so the last one with
        // the right prefix is kept.
        if (EqualsIgnoreCase(address.substr(0, prefix.size()), prefix) &&
            address.find('\n') == std::string_view::npos)
            anchor = Anchor{0, address, {}};
    }
    // Without an address the closing tag is not looked for, and `npos` stands for both failures.
    // Past the next check, `anchor` therefore holds a value.
    const std::size_t close = anchor ? FindIgnoringCase(html, kEnd, tagEnd + 1) : std::string_view::npos;
    if (close == std::string_view::npos) return std::nullopt;
    anchor->words = html.substr(tagEnd + 1, close - tagEnd - 1);
    if (anchor->words.find('\n') != std::string_view::npos) return std::nullopt;
    // In `<a href="#x">Go</a>` the tag ends at 12 and `</a>` starts at 15, so the words are the 2
    // characters from 13 and the length is 15 + 4 = 19.
    anchor->length = close + kEnd.size();
    return anchor;
}

template <typename Replacement>
std::string ReplaceAnchors(std::string_view html, std::string_view prefix, Replacement replacement) {
    std::string result;
    for (std::size_t at = 0; at < html.size();) {
        // A `<` that starts no matching link is copied like any other character. After a match the
        // scan goes on behind the whole link, so what replaces it is not scanned again, and tags
        // within the words are kept.
        if (const auto anchor = html[at] == '<' ? ReadAnchor(html.substr(at), prefix) : std::nullopt) {
            result += replacement(*anchor);
            at += anchor->length;
        } else {
            result += html[at++];
        }
    }
    return result;
}

}  // namespace

std::string ToCssRgb(Color color) {
    return fmt::format("rgb({},{},{})", int{color.r}, int{color.g}, int{color.b});
}

std::string MarkUpAnchorText(std::string_view html, std::string_view text, std::string_view url,
                             std::optional<Color> linkColor) {
    // An empty text has no occurrences to link, and an empty address nothing to lead to, so the
    // page is returned as it is.
    if (text.empty() || url.empty()) return std::string(html);
    const std::string anchor = fmt::format(R"(<a href="{}" style="{}">{}</a>)", EscapeAttribute(url),
                                           linkColor ? "color:" + ToCssRgb(*linkColor) : "", text);
    std::string result;
    while (!html.empty()) {
        const bool isMarkup = html.front() == '<';
        // Without a further `<` the length is `npos`, which `substr` cuts to the rest. No piece is
        // ever empty, so the loop always moves on.
        const std::string_view piece = html.substr(0, isMarkup ? MeasureMarkup(html) : html.find('<'));
        // The text is looked for within one piece at a time, so words that are split by a tag are
        // not linked.
        result += isMarkup ? std::string(piece) : ReplaceAll(piece, text, anchor);
        html.remove_prefix(piece.size());
    }
    return result;
}

std::string ApplyStyleToText(std::string_view text, const HtmlTextStyle& style) {
    // These two are written whatever they hold, which gives the properties added below something
    // to follow.
    std::string css = fmt::format("display: {}; font-size: {}px", style.display, style.size);
    if (style.color) AddProperty(css, "color", ToCssRgb(*style.color));
    AddProperty(css, "font-family", style.font);
    AddProperty(css, "text-align", style.horizontalAlignment);
    AddProperty(css, "vertical-align", style.verticalAlignment);
    // CSS shadows stand in for an outline: four unblurred copies, moved left, down, right and up.
    // An outline of 2 gives `-2px 0`, `0 2px`, `2px 0` and `0 -2px`, each with the colour. Without
    // a colour there is no outline.
    if (style.outline != 0 && style.outlineColor) {
        AddProperty(css, "text-shadow",
                    fmt::format("-{0}px 0 {1}, 0 {0}px {1}, {0}px 0 {1}, 0 -{0}px {1}", style.outline,
                                ToCssRgb(*style.outlineColor)));
    }
    AddProperty(css, "direction", style.direction);
    return fmt::format(R"(<p style="{}">{}</p>)", css, text);
}

std::string WrapTextInDivElement(std::string_view text, std::string_view display, int width, int height,
                                 std::string_view direction) {
    std::string css = fmt::format("display: {}", display);
    if (width != 0) AddProperty(css, "width", fmt::format("{}px", width));
    if (height != 0) AddProperty(css, "height", fmt::format("{}px", height));
    AddProperty(css, "direction", direction);
    // With all four offsets at 0, a side without a given length stretches to the block that
    // contains the `div`.
    return fmt::format(
        R"(<div style="{}; position: absolute; top: 0; bottom: 0; left: 0; right: 0">{}</div>)", css, text);
}

std::string ApplyBodyStyleWithFont(std::string_view html, std::string_view font, int size) {
    std::string css = fmt::format("font-size: {}px", size);
    if (!font.empty()) css += fmt::format("; font-family: '{}'", font);
    // Doubled braces are literal ones in a format string: size 12 without a font gives
    // `<style>body{font-size: 12px}</style>` before the page.
    return fmt::format("<style>body{{{}}}</style>{}", css, html);
}

std::string StripHttpAnchorTags(std::string_view html) {
    // The prefix covers `https` as well, and its case does not matter.
    return ReplaceAnchors(html, "http", [](const Anchor& anchor) { return anchor.address; });
}

std::string StripBookmarkAnchorTags(std::string_view html) {
    return ReplaceAnchors(html, "#", [](const Anchor& anchor) { return anchor.words; });
}

}  // namespace offers
