#pragma once

#include <memory>

#include "engine/scene/nodes/tinted_node.hpp"

namespace framework {
class Texture2D;
}

namespace engine {

/// Fills all that is in view with one repeated texture. The pattern is fixed to the world: the node's own
/// position, rotation and scale play no part.
class TextureNode : public TintedNode {
public:
    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture);

    void Draw(DrawContext& context) override;

protected:
    void Relayout() override;

private:
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
