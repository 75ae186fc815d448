#pragma once

#include "game/physics/effects/particle_emitter_base.hpp"

namespace game {

/// One large cloud that crosses the view from right to left, over and over.
class DriftingSpriteEffect final : public ParticleEmitterBase {
public:
    explicit DriftingSpriteEffect(Color tint);

    void Start(LevelPlayState& owner) override;

private:
    void ResetParticle(Particle&) override {}
    void UpdateParticles(TimeSpan elapsed) override;
    void PlaceAtRightEdge(Particle& cloud) const;

    Color tint_;
};

}  // namespace game
