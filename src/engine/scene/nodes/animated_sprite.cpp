/*
 * Derives the frame from the time since the loop started instead of counting updates, so a slow
 * update skips frames and the animation keeps its pace.
 */
#include "engine/scene/nodes/animated_sprite.hpp"

#include <stdexcept>
#include <utility>

namespace engine {

AnimatedSprite::AnimatedSprite(std::vector<TextureRegionPtr> frames, int framesPerSecond)
    : frames_(std::move(frames)) {
    if (frames_.empty()) throw std::invalid_argument("an animated sprite needs at least one frame");
    // The upper limit keeps a frame at least one tick long; a zero duration would make Update
    // divide by zero.
    if (framesPerSecond <= 0 || framesPerSecond > TimeSpan::kTicksPerSecond) {
        throw std::invalid_argument("an animated sprite needs a frame rate");
    }
    frameDuration_ = TimeSpan::FromTicks(TimeSpan::kTicksPerSecond / framesPerSecond);
    SetRegion(frames_.front());
}

void AnimatedSprite::Update(const GameTime& gameTime) {
    // A clock that went back, like that of a restarted level, starts the loop again.
    if (frameIndex_ == kNotStarted || gameTime.total < startTime_)
        startTime_ = gameTime.total - gameTime.elapsed;
    // With frames of 0.1 s, 0.35 s makes 3 whole frames, which is index 0 in a loop of three.
    const std::int64_t framesShown = (gameTime.total - startTime_).GetTicks() / frameDuration_.GetTicks();
    frameIndex_ = static_cast<int>(framesShown % GetFrameCount());
}

void AnimatedSprite::Draw(DrawContext& context) {
    if (frameIndex_ == kNotStarted) return;
    ShowRegion(frames_[frameIndex_]);
    SpriteNode::Draw(context);
}

}  // namespace engine
