/*
 * Keeps a list of regions and an index into it, and takes the current frame's untrimmed size when
 * laid out.
 */
#include "engine/scene/nodes/frame_sprite.hpp"

#include <utility>

namespace engine {

int FrameSprite::AddFrame(TextureRegionPtr region) {
    frames_.push_back(std::move(region));
    return GetFrameCount() - 1;
}

void FrameSprite::SetFrameIndex(int index) {
    if (frames_.empty()) return;
    const int count = GetFrameCount();
    // The remainder of a negative index can be negative, so the count is added: with 4 frames, -1
    // becomes 3.
    frameIndex_ = (index % count + count) % count;
    Relayout();
}

void FrameSprite::Draw(DrawContext& context) {
    if (const TextureRegionPtr frame = GetCurrentFrame()) {
        DrawRegion(context, *frame, GetLocalRectangle().GetSize() / 2, GetWorldScale());
    }
}

void FrameSprite::Relayout() {
    const TextureRegionPtr frame = GetCurrentFrame();
    SetLocalSize(frame && frame->GetTexture() ? frame->GetUntrimmedSize() : Vector2::Zero);
}

}  // namespace engine
