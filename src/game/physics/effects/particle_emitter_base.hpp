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
    /// The parent of every particle's sprite.
    const DisplayNodePtr& GetContainer() const { return container_; }
    const std::string& GetRegionName() const { return regionName_; }
    /// The age at which a particle is reused.
    TimeSpan GetLifetime() const { return lifetime_; }
    int GetCount() const { return count_; }

    /// A new particle under the container, showing the emitter's region, placed as the emitter places it.
    /// An emitter that places its particles around the view can only do so once it has started.
    Particle CreateParticle();

protected:
    ParticleEmitterBase(TimeSpan lifetime, int count, std::string regionName);

    virtual void ResetParticle(Particle& particle) = 0;
    virtual void UpdateParticles(TimeSpan elapsed) = 0;
    virtual void OnFrameTick(const GameTime& time);

    void FollowFrameTicks();
    void StopFollowingFrameTicks() { ticks_.Reset(); }
    Vector2 GetViewCentre() const;

    DisplayNodePtr container_;
    std::vector<Particle> particles_;

private:
    const LevelPlayState* owner_ = nullptr;
    std::string regionName_;
    TimeSpan lifetime_;
    int count_;
    std::size_t nextIndex_ = 0;
    Subscription ticks_;
};

/// An emitter whose particles fill the view, wherever the camera goes.
class FieldEmitter : public ParticleEmitterBase {
protected:
    FieldEmitter(TimeSpan lifetime, std::string regionName);

    /// A random point of the view, from its centre.
    static Vector2 PickOffset();
    /// Moves a particle that has left the view to its other side, and answers its offset from the centre.
    static Vector2 Wrap(Particle& particle, Vector2 centre);
};

}  // namespace game
