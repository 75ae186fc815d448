#pragma once

#include "engine/prelude.hpp"
#include "framework/math/vector2.hpp"

namespace engine {

class TextNode;

/// How a text is made to fit its room.
struct TextFit {
    float scale = 1;
    /// The box to lay the text out in, before scaling.
    Vector2 box{};
};

/// The largest scale, up to 1, at which the node's text fits the room. Lines wrap at spaces, but a word is
/// never split, and a wrapped text gets the narrowest box that keeps its number of lines, so that no word is
/// left alone on the last one. A height of 0 allows no wrapping; a width of 0 is no limit. The node itself is
/// not changed.
TextFit FitText(const TextNode& node, Vector2 room);

}  // namespace engine
