#pragma once

#include "game/physics/effects/particle_emitter_base.hpp"

namespace game {

/// One large tinted cloud that crosses the view from right to left, over and over. It never ages, so it is
/// never reused.
class DriftingSpriteEffect final : public ParticleEmitterBase {
public:
    /// The two numbers are taken and not used.
    explicit DriftingSpriteEffect(Color tint, float = 0, float = 0);

    void Start(LevelPlayState& owner) override;

    Color GetTint() const { return tint_; }

private:
    void ResetParticle(Particle&) override {}
    void UpdateParticles(TimeSpan elapsed) override;
    void PlaceAtRightEdge(Particle& cloud) const;

    Color tint_;
};

}  // namespace game
