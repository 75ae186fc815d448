/*
 * Plays a fixed set of flashes, made in advance, one after another. `Prepare` shows the first and
 * queues the other four; each frame tick then ages the visible ones, drops those that have ended
 * and may release one more from the queue.
 */
#include "game/physics/effects/burst_emitter.hpp"

#include <algorithm>

#include "base/random_source.hpp"
#include "engine/ui/ui_element.hpp"

namespace game {
namespace {

constexpr int kFlashCount = 5;
constexpr TimeSpan kFlashTime = TimeSpan::FromMilliseconds(150);
constexpr float kSmallestScale = 0.8f;

}  // namespace

BurstEmitter::BurstEmitter(UiElement& element)
    : ParticleEmitterBase(kFlashTime, kFlashCount, "burst_flash"_region) {
    container_ = element.GetNode().shared_from_this();
}

void BurstEmitter::Prepare() {
    freeQueue_.reserve(kFlashCount - 1);
    for (int made = 1; made < kFlashCount; ++made) freeQueue_.push_back(CreateParticle());
    freeFront_ = 0;
    particles_.push_back(CreateParticle());
    particles_.back().SetVisible(true);
    emitClock_ = TimeSpan::Zero();
}

void BurstEmitter::Detach() {
    ParticleEmitterBase::Detach();
    StopFollowingFrameTicks();
}

void BurstEmitter::ResetParticle(Particle& flash) {
    RandomSource& random = RandomSource::Shared();
    // The size is divided by the scale to get the node's own units. A box of 200 by 100 at scale 2
    // gives a reach of 200 / 2 / 4 = 25.
    const float scale = container_->GetScaleX();
    // An element squeezed to nothing keeps its flashes on its centre.
    const int reach =
        scale == 0 ? 0
                   : static_cast<int>(std::max(container_->GetWidth(), container_->GetHeight()) / scale) / 4;
    flash.SetPosition(static_cast<float>(random.Next(-reach, reach)),
                      static_cast<float>(random.Next(-reach, reach)));
    flash.SetScale(static_cast<float>(random.NextDouble()) + kSmallestScale);
    flash.SetVisible(false);
}

void BurstEmitter::UpdateParticles(TimeSpan elapsed) {
    for (Particle& flash : particles_) {
        flash.age += elapsed;
        // Falls evenly from 1 to 0, so after 75 of the 150 milliseconds a flash is at half alpha
        // and half scale.
        const float left = 1 - flash.GetProgress(kFlashTime);
        flash.SetAlpha(left);
        flash.SetScale(left);
    }
}

void BurstEmitter::OnFrameTick(const GameTime& time) {
    UpdateParticles(time.elapsed);
    // A flash that has ended is not used again.
    std::erase_if(particles_, [](const Particle& flash) { return flash.age > kFlashTime; });
    emitClock_ += time.elapsed;
    // At most one flash starts in a tick, after the ageing, so it does not lose the frame it
    // appears in. The remainder carries over: a clock of 100 milliseconds leaves 5 for the next
    // wait.
    if (emitClock_ <= kEmitInterval || freeFront_ >= freeQueue_.size()) return;
    emitClock_ -= kEmitInterval;
    Particle& next = freeQueue_[freeFront_++];
    next.SetVisible(true);
    particles_.push_back(next);
}

}  // namespace game
