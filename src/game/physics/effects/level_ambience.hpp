#pragma once

#include <memory>
#include <vector>

#include "game/physics/effects/particle_emitter_base.hpp"

namespace game {

/// The weather of one run. Detach it before the run stops.
class EffectSet {
public:
    void Add(std::unique_ptr<ParticleEmitterBase> effect) { effects_.push_back(std::move(effect)); }
    const std::vector<std::unique_ptr<ParticleEmitterBase>>& GetEffects() const { return effects_; }

    void AttachAll(LevelPlayState& playState);
    /// Stops the effects and empties the set.
    void DetachAll();

private:
    std::vector<std::unique_ptr<ParticleEmitterBase>> effects_;
};

enum class AmbienceVariant { City = 1, Snow = 2, Desert = 3, Storm = 4 };

/// Decides a run's weather from the level's setting and the chances of the remote configuration.
class LevelAmbience {
public:
    /// Reads the setting from the name of the loaded level's background.
    void Choose();
    AmbienceVariant GetVariant() const { return variant_; }

    /// Rolls for each effect. The run must have started, because rain joins the level's layers at once.
    /// Empty when the player has switched effects off.
    EffectSet Build() const;

private:
    AmbienceVariant variant_ = AmbienceVariant::City;
};

}  // namespace game
