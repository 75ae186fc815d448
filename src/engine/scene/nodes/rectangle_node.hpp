#pragma once

#include "engine/scene/nodes/tinted_node.hpp"
#include "framework/graphics/blend_state.hpp"

namespace framework {
class Texture2D;
}

namespace engine {

/// A filled or outlined rectangle, in whole units. An outline holds together only unrotated and unscaled.
class RectangleNode : public TintedNode {
public:
    /// A line width below 1 fills the rectangle.
    explicit RectangleNode(Color color = Color::White, int lineWidth = 0);

    /// The white pixel that rectangles are drawn from; null until the engine has loaded its content.
    static const Texture2D* GetPixelTexture();

    Vector2 GetSize() const { return size_; }
    void SetSize(float width, float height);

    int GetLineWidth() const { return lineWidth_; }
    void SetLineWidth(int lineWidth) { lineWidth_ = lineWidth; }

    const BlendState* GetBlendState() const override { return blendState_; }
    void SetBlendState(const BlendState* blendState) { blendState_ = blendState; }

    void Draw(DrawContext& context) override;

protected:
    void Relayout() override { SetLocalSize(size_); }

private:
    const BlendState* blendState_ = &BlendState::AlphaBlend;
    Vector2 size_;
    int lineWidth_;
};

}  // namespace engine
