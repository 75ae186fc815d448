#pragma once

#include <cstdint>
#include <vector>

#include "base/time_span.hpp"
#include "engine/scene/nodes/sprite_node.hpp"

namespace engine {

/// Loops through regions at a fixed rate, following the game time its owner passes in. It keeps the size of
/// the first frame, and draws nothing until its first update.
class AnimatedSprite : public SpriteNode {
public:
    static constexpr int kNotStarted = -1;

    /// Throws `std::invalid_argument` without frames or without a usable rate.
    AnimatedSprite(std::vector<TextureRegionPtr> frames, int framesPerSecond);

    void Update(const GameTime& gameTime);
    /// The next update starts again from the first frame.
    void Reset() { frameIndex_ = kNotStarted; }

    int GetFrameIndex() const { return frameIndex_; }
    int GetFrameCount() const { return static_cast<int>(frames_.size()); }

    void Draw(DrawContext& context) override;

private:
    std::vector<TextureRegionPtr> frames_;
    int frameIndex_ = kNotStarted;
    TimeSpan frameDuration_;
    TimeSpan startTime_;
};

}  // namespace engine
