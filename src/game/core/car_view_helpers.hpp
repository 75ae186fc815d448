#pragma once

#include "engine/scene/display_node.hpp"
#include "framework/graphics/blend_state.hpp"
#include "framework/math/rectangle.hpp"
#include "game/prelude.hpp"

namespace game {

/// Adds a sprite's colour to what is under it.
inline constexpr BlendState AdditiveBlend{Blend::One, Blend::One};

struct CarViewHelpers {
    /// The node's own rectangle, in its parent's frame.
    static Rectangle GetBounds(const DisplayNode& node);
    static void HideNode(DisplayNode& node) { node.SetVisible(false); }
};

}  // namespace game
