#pragma once

#include <string_view>

#include "host/views/canvas.hpp"
#include "publisher/offers/prelude.hpp"

// Whether a label's text fits its frame, broken into lines at the frame's width.
namespace offers {

/// An empty text is never truncated.
bool IsTruncated(std::string_view text, const TextStyle& style, Vector2 frameSize);

/// A truncated text's style a point smaller at a time, while it is truncated and above 4 points, and then one
/// point smaller still, which leaves a little room. A text that fits keeps its style.
TextStyle AutoShrink(std::string_view text, TextStyle style, Vector2 frameSize);

}  // namespace offers
