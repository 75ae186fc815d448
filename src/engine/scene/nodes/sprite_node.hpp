#pragma once

#include "engine/content/texture_region.hpp"
#include "engine/scene/nodes/flippable_node.hpp"
#include "framework/graphics/blend_state.hpp"

namespace engine {

/// Draws one region, at its untrimmed size and placed by the anchors. Without a region it draws nothing.
class SpriteNode : public FlippableNode {
public:
    explicit SpriteNode(TextureRegionPtr region = nullptr);

    const TextureRegionPtr& GetRegion() const { return region_; }
    void SetRegion(TextureRegionPtr region);

    /// Null without a region.
    const Texture2D* GetTexture() const { return region_ ? region_->GetTexture().get() : nullptr; }

    const BlendState* GetBlendState() const override { return blendState_; }
    /// The state must outlive the node. Nodes share a batch only when they share the same object.
    void SetBlendState(const BlendState* blendState) { blendState_ = blendState; }

    void Draw(DrawContext& context) override;

protected:
    void Relayout() override;

    /// Shows another region without resizing the node.
    void ShowRegion(const TextureRegionPtr& region) { region_ = region; }

private:
    const BlendState* blendState_ = &BlendState::AlphaBlend;
    TextureRegionPtr region_;
};

}  // namespace engine
