#pragma once

#include <algorithm>
#include <span>

#include "game/physics/effects/particle_emitter_base.hpp"

namespace engine {
class UiElement;
}

namespace game {

/// Five quick flashes over a UI element. Call `Prepare`, then `Play`; it plays once.
class BurstEmitter final : public ParticleEmitterBase {
public:
    static constexpr TimeSpan kEmitInterval = TimeSpan::FromMilliseconds(95);

    explicit BurstEmitter(UiElement& element);

    void Prepare();
    void Play() { FollowFrameTicks(); }
    void Detach() override;

    /// The flashes still to come, the next first.
    std::span<const Particle> GetFreeQueue() const {
        return std::span(freeQueue_).subspan(std::min(freeFront_, freeQueue_.size()));
    }
    TimeSpan GetEmitClock() const { return emitClock_; }

private:
    void ResetParticle(Particle& flash) override;
    void UpdateParticles(TimeSpan elapsed) override;
    void OnFrameTick(const GameTime& time) override;

    std::vector<Particle> freeQueue_;
    std::size_t freeFront_ = 0;
    TimeSpan emitClock_;
};

}  // namespace game
