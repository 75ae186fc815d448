#pragma once

#include "engine/geometry/rectangle_f.hpp"
#include "engine/prelude.hpp"

namespace framework {
class BasicEffect;
class GraphicsDevice;
class SpriteBatch;
}  // namespace framework

namespace engine {

/// What a node draws with. The scene view owns one and passes it to every node of a pass.
struct DrawContext {
    /// Begun, unless the node owns its batch. Null outside a pass.
    SpriteBatch* spriteBatch = nullptr;
    GraphicsDevice* graphicsDevice = nullptr;
    /// Holds the view and the projection of the pass.
    BasicEffect* effect = nullptr;
    /// The part of the world that the pass shows.
    RectangleF visibleArea;
};

}  // namespace engine
