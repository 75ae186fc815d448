#pragma once

#include "game/physics/effects/particle_emitter_base.hpp"
#include "game/physics/effects/splash_pool.hpp"

namespace game {

/// Rain, seen from above: streaks that fall towards the ground and splash. By day it also dims the level.
class DropEmitter final : public FieldEmitter {
public:
    DropEmitter();

    void Start(LevelPlayState& owner) override;
    void Detach() override;

    const SplashPool& GetSplash() const { return splash_; }
    /// Null at night, and after `Detach`.
    const SpriteNode* GetOverlay() const { return overlay_.get(); }

private:
    void ResetParticle(Particle& drop) override;
    void UpdateParticles(TimeSpan elapsed) override;

    SplashPool splash_;
    std::shared_ptr<SpriteNode> overlay_;
};

}  // namespace game
