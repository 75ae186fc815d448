#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/graphics/image.hpp"
#include "publisher/offers/prelude.hpp"

// Small pieces of HTML for the web view.
namespace offers {

/// `rgb(r,g,b)`; the alpha is left out.
std::string ToCssRgb(Color color);

/// Makes a link of every occurrence of `text`, except inside tags and links that are there already.
std::string MarkUpAnchorText(std::string_view html, std::string_view text, std::string_view url,
                             std::optional<Color> linkColor);

/// Whatever is empty or 0 is left out of the style.
struct HtmlTextStyle {
    std::string display;
    std::string font;
    std::optional<Color> color;
    int size = 0;  ///< pixels
    std::string horizontalAlignment;
    std::string verticalAlignment;
    int outline = 0;  ///< pixels
    std::optional<Color> outlineColor;
    std::string direction;
};

/// The text as a paragraph of that style.
std::string ApplyStyleToText(std::string_view text, const HtmlTextStyle& style);
/// The text in a `div` that fills the page. A width or height of 0 is left out.
std::string WrapTextInDivElement(std::string_view text, std::string_view display, int width, int height,
                                 std::string_view direction);

/// The page preceded by a style for its body. An empty font leaves the family out.
std::string ApplyBodyStyleWithFont(std::string_view html, std::string_view font, int size);

// Each link is replaced by what the player would otherwise read through it. A link whose address or words
// run over a line break stays as it is.
/// A link to the web becomes its address.
std::string StripHttpAnchorTags(std::string_view html);
/// A link within the page becomes its words.
std::string StripBookmarkAnchorTags(std::string_view html);

}  // namespace offers
