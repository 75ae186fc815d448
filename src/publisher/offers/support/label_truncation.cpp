#include "publisher/offers/support/label_truncation.hpp"

namespace offers {
namespace {

constexpr float kSmallestSize = 4;  // points

}  // namespace

bool IsTruncated(std::string_view text, const TextStyle& style, Vector2 frameSize) {
    // The width only sets where lines break; the height alone decides.
    return !text.empty() && MeasureText(text, style, frameSize.x).y > frameSize.y;
}

TextStyle AutoShrink(std::string_view text, TextStyle style, Vector2 frameSize) {
    if (!IsTruncated(text, style, frameSize)) return style;
    bool shrunk = false;
    while (style.size > kSmallestSize) {
        style.size -= 1;
        shrunk = true;
        if (!IsTruncated(text, style, frameSize)) break;
    }
    // A text of 12 points that first fits at 10 ends at 9. One of 5 points ends at 3, fitting or
    // not, while a truncated one at 4 or below stays unchanged.
    if (shrunk) style.size -= 1;
    return style;
}

}  // namespace offers
