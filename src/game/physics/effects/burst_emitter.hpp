#pragma once

#include "game/physics/effects/particle_emitter_base.hpp"

namespace engine {
class UiElement;
}

namespace game {

/// Five quick flashes over a UI element. Call `Prepare`, then `Play`; it plays once.
class BurstEmitter final : public ParticleEmitterBase {
public:
    explicit BurstEmitter(UiElement& element);

    void Prepare();
    void Play() { FollowFrameTicks(); }

private:
    void ResetParticle(Particle& flash) override;
    void UpdateParticles(TimeSpan elapsed) override;
    void OnFrameTick(const GameTime& time) override;
    void ShowNext();

    std::vector<Particle> waiting_;
    TimeSpan emitClock_;
};

}  // namespace game
