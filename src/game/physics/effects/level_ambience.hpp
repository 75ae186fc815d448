#pragma once

#include <memory>
#include <vector>

#include "game/physics/effects/particle_emitter_base.hpp"
#include "game/services/ads/configuration.hpp"

namespace game {

/// The weather of one run. Detach it before the run stops; it is not used again afterwards.
class EffectSet {
public:
    EffectSet() = default;
    static EffectSet CreateEmpty() { return {}; }

    void Add(std::unique_ptr<ParticleEmitterBase> effect) { effects_.push_back(std::move(effect)); }
    const std::vector<std::unique_ptr<ParticleEmitterBase>>& GetEffects() const { return effects_; }

    /// Starts the effects in the order they were added.
    void AttachAll(LevelPlayState& playState);
    /// Stops the effects in the order they were added and drops them.
    void DetachAll();

private:
    std::vector<std::unique_ptr<ParticleEmitterBase>> effects_;
};

/// One kind of weather: which effects it may add, each only if a roll against its remote chance passes.
class AmbienceVariant {
public:
    virtual ~AmbienceVariant() = default;

    EffectSet& GetEffects() { return effects_; }

    virtual void AddSpriteEffects() = 0;
    virtual void AddParticleEffects() = 0;

protected:
    AmbienceVariant() : effects_(EffectSet::CreateEmpty()) {}

    /// True when a draw from the shared source is at most the remote chance: a chance of 1 always passes.
    static bool Roll(ConfigId key);
    /// A drifting cloud of that colour, if its roll passes.
    void AddDriftingSprite(ConfigId chanceKey, Color colour);

private:
    EffectSet effects_;
};

/// Rain is likely, under a cloud that the rain greys.
class CityAmbience final : public AmbienceVariant {
public:
    void AddSpriteEffects() override;
    void AddParticleEffects() override;

    bool GetParticlesAdded() const { return particlesAdded_; }

private:
    bool particlesAdded_ = false;
};

class SnowAmbience final : public AmbienceVariant {
public:
    void AddSpriteEffects() override;
    void AddParticleEffects() override;
};

/// A cloud at most.
class DesertAmbience final : public AmbienceVariant {
public:
    void AddSpriteEffects() override;
    void AddParticleEffects() override {}
};

/// Always rain and a cloud.
class StormAmbience final : public AmbienceVariant {
public:
    void AddSpriteEffects() override;
    void AddParticleEffects() override;
};

/// Decides a run's weather from the level's setting and the chances of the remote configuration.
class LevelAmbience {
public:
    /// Reads the setting from the name of the loaded level's background, and makes a new variant for it.
    void Choose();
    /// Null before the first `Choose`.
    AmbienceVariant* GetVariant() const { return variant_.get(); }

    /// Rolls for each effect of the chosen variant, and hands them over. The run must have started, because
    /// rain joins the level's layers at once. Empty, with no roll, when the player has switched effects off.
    EffectSet Build();

private:
    std::unique_ptr<AmbienceVariant> variant_;
};

}  // namespace game
