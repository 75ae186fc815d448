#pragma once

#include "engine/scene/nodes/sprite_node.hpp"

namespace engine {

/// A sprite that ignores the camera: its world position is its top-left corner in back-buffer pixels.
class ScreenSpriteNode : public SpriteNode {
public:
    explicit ScreenSpriteNode(TextureRegionPtr region);

    void Draw(DrawContext& context) override;
};

}  // namespace engine
