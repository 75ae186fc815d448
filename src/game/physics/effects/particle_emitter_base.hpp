#pragma once

#include <string>
#include <vector>

#include "game/physics/effects/particle.hpp"

namespace game {

class LevelPlayState;

/// A fixed set of particles in the level's top layer, advanced every frame and reused when they are old.
/// It is started once. Nothing is allocated after that.
class ParticleEmitterBase {
public:
    virtual ~ParticleEmitterBase() = default;

    /// The run must outlive the emitter, or its `Detach`.
    virtual void Start(LevelPlayState& owner);
    /// Stops it. The sprites stay where they are until the level's layers are cleared.
    virtual void Detach();

    const std::vector<Particle>& GetParticles() const { return particles_; }

protected:
    ParticleEmitterBase(TimeSpan particleLifetime, int count, std::string regionName);

    virtual void ResetParticle(Particle& particle) = 0;
    /// False for an emitter that draws its particles itself: they then have no sprites.
    virtual bool HasSprites() const { return true; }
    virtual void UpdateParticles(TimeSpan elapsed) = 0;
    virtual void OnFrameTick(const GameTime& time);

    Particle CreateParticle();
    void FollowFrameTicks();
    Vector2 GetViewCentre() const;
    TimeSpan GetParticleLifetime() const { return particleLifetime_; }
    int GetParticleCount() const { return count_; }

    DisplayNodePtr container_;
    std::vector<Particle> particles_;

private:
    const LevelPlayState* owner_ = nullptr;
    std::string regionName_;
    TimeSpan particleLifetime_;
    int count_;
    std::size_t nextIndex_ = 0;
    Subscription ticks_;
};

/// An emitter whose particles fill the view, wherever the camera goes.
class FieldEmitter : public ParticleEmitterBase {
protected:
    FieldEmitter(TimeSpan particleLifetime, std::string regionName);

    /// A random point of the view, from its centre.
    static Vector2 PickOffset();
    /// Moves a particle that has left the view to its other side, and answers its offset from the centre.
    static Vector2 Wrap(Particle& particle, Vector2 centre);
};

}  // namespace game
