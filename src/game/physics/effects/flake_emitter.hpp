#pragma once

#include "game/physics/effects/particle_emitter_base.hpp"

namespace game {

/// Snow, seen from above: flakes that turn, shrink and fade as they fall.
class FlakeEmitter final : public FieldEmitter {
public:
    FlakeEmitter();

private:
    void ResetParticle(Particle& flake) override;
    void UpdateParticles(TimeSpan elapsed) override;
};

}  // namespace game
