#pragma once

#include "game/physics/effects/particle_emitter_base.hpp"
#include "game/physics/effects/splash_pool.hpp"
#include "game/physics/effects/streak_field.hpp"

namespace game {

/// Rain, seen from above: streaks that fall towards the ground and splash. By day it also dims the level.
/// The streaks are drawn together, as one field.
class DropEmitter final : public FieldEmitter {
public:
    DropEmitter();

    void Start(LevelPlayState& owner) override;
    void Detach() override;

    /// Null until it starts.
    const StreakField* GetStreakField() const { return streaks_.get(); }

private:
    void ResetParticle(Particle& drop) override;
    void UpdateParticles(TimeSpan elapsed) override;
    bool HasSprites() const override { return false; }

    SplashPool splash_;
    std::shared_ptr<StreakField> streaks_;
    std::shared_ptr<SpriteNode> overlay_;
};

}  // namespace game
