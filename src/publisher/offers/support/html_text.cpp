#include "publisher/offers/support/html_text.hpp"

#include <fmt/format.h>

#include "base/strings.hpp"

namespace offers {
namespace {

std::string EscapeAttribute(std::string_view text) {
    std::string escaped = ReplaceAll(text, "&", "&amp;");
    escaped = ReplaceAll(escaped, "\"", "&quot;");
    return ReplaceAll(ReplaceAll(escaped, "<", "&lt;"), ">", "&gt;");
}

/// The length of the tag at the start of `html`, or of the whole link if it opens one.
std::size_t MeasureMarkup(std::string_view html) {
    const std::string_view ending = html.starts_with("<a ") ? "</a>" : ">";
    const std::size_t end = html.find(ending);
    return end == std::string_view::npos ? html.size() : end + ending.size();
}

void AddProperty(std::string& style, std::string_view name, std::string_view value) {
    if (!value.empty()) style += fmt::format("; {}: {}", name, value);
}

}  // namespace

std::string ToCssRgb(Color color) {
    return fmt::format("rgb({},{},{})", int{color.r}, int{color.g}, int{color.b});
}

std::string MarkUpAnchorText(std::string_view html, std::string_view text, std::string_view url,
                             std::optional<Color> linkColor) {
    if (text.empty() || url.empty()) return std::string(html);
    const std::string anchor = fmt::format(R"(<a href="{}" style="{}">{}</a>)", EscapeAttribute(url),
                                           linkColor ? "color:" + ToCssRgb(*linkColor) : "", text);
    std::string result;
    while (!html.empty()) {
        const bool isMarkup = html.front() == '<';
        const std::string_view piece = html.substr(0, isMarkup ? MeasureMarkup(html) : html.find('<'));
        result += isMarkup ? std::string(piece) : ReplaceAll(piece, text, anchor);
        html.remove_prefix(piece.size());
    }
    return result;
}

std::string ApplyStyleToText(std::string_view text, const HtmlTextStyle& style) {
    std::string css = fmt::format("display: {}; font-size: {}px", style.display, style.size);
    if (style.color) AddProperty(css, "color", ToCssRgb(*style.color));
    AddProperty(css, "font-family", style.font);
    AddProperty(css, "text-align", style.horizontalAlignment);
    AddProperty(css, "vertical-align", style.verticalAlignment);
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
    return fmt::format(
        R"(<div style="{}; position: absolute; top: 0; bottom: 0; left: 0; right: 0">{}</div>)", css, text);
}

}  // namespace offers
