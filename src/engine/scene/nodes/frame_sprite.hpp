#pragma once

#include <vector>

#include "engine/content/texture_region.hpp"
#include "engine/scene/nodes/flippable_node.hpp"

namespace engine {

/// Shows one of a list of untrimmed regions, chosen by its owner, centred whatever the anchors.
class FrameSprite : public FlippableNode {
public:
    /// Returns the frame's index. The node takes a frame's size when the index is next set.
    int AddFrame(TextureRegionPtr region);
    int GetFrameCount() const { return static_cast<int>(frames_.size()); }

    int GetFrameIndex() const { return frameIndex_; }
    /// Wraps around in both directions. Ignored while there are no frames.
    void SetFrameIndex(int index);

    /// Null while there are no frames.
    TextureRegionPtr GetCurrentFrame() const { return frames_.empty() ? nullptr : frames_[frameIndex_]; }

    void Draw(DrawContext& context) override;

protected:
    void Relayout() override;

private:
    std::vector<TextureRegionPtr> frames_;
    int frameIndex_ = 0;
};

}  // namespace engine
