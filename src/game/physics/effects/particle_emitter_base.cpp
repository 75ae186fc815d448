/*
 * Runs a fixed ring of particles from frame ticks. Start creates them with staggered ages and
 * subscribes; each tick then lets the subclass move them and resets those that have reached the
 * lifetime, starting from nextIndex_. FieldEmitter adds what a view-filling effect needs: a count
 * that follows the view's area, random offsets from the centre, and wrapping as the camera moves.
 */
#include "game/physics/effects/particle_emitter_base.hpp"

#include <algorithm>
#include <cmath>

#include "base/random_source.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/entities/views/level_nodes.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/services/frame_tick_service.hpp"

namespace game {
namespace {

constexpr double kParticlesPerSquareUnit = 0.0005;

int GetFieldCount() {
    // A view of 800 by 500 gets about 200 particles. At least one is needed, because the tick
    // handler reads the ring without checking for an empty one.
    return std::max(1, static_cast<int>(DisplayMetrics::ViewWidth * DisplayMetrics::ViewHeight *
                                        kParticlesPerSquareUnit));
}

}  // namespace

ParticleEmitterBase::ParticleEmitterBase(TimeSpan lifetime, int count, std::string regionName)
    : container_(std::make_shared<DisplayNode>(RectangleF::Infinite)),
      regionName_(std::move(regionName)),
      lifetime_(lifetime),
      count_(count) {
    particles_.reserve(count);
}

void ParticleEmitterBase::Start(LevelPlayState& owner) {
    LevelNodes::GetLayers().AddToLayer(container_, LevelLayer::Weather);
    // Set before the particles are made: a field emitter's ResetParticle asks the owner for the
    // view's centre.
    owner_ = &owner;
    // The oldest first and the last new, so that they come due one after another and not all at once.
    for (int made = 0; made < count_; ++made) {
        particles_.push_back(CreateParticle());
        // With four particles the shares are 0.75, 0.5, 0.25 and 0. The age is assigned after
        // creation because ResetParticle may have changed it.
        const double share = 1 - static_cast<double>(made + 1) / count_;
        particles_.back().age =
            TimeSpan::FromTicks(static_cast<std::int64_t>(static_cast<double>(lifetime_.GetTicks()) * share));
    }
    FollowFrameTicks();
    // Places the particles without ageing them, so that they are in position before the first
    // tick.
    UpdateParticles(TimeSpan::Zero());
}

void ParticleEmitterBase::Detach() {
    // Unsubscribed first, because a tick on the emptied ring would index past its end.
    ticks_.Reset();
    particles_ = std::vector<Particle>();
}

void ParticleEmitterBase::OnFrameTick(const GameTime& time) {
    UpdateParticles(time.elapsed);
    // In ring order; one that is due waits behind a younger one.
    while (particles_[nextIndex_].age >= lifetime_) {
        ResetParticle(particles_[nextIndex_]);
        nextIndex_ = (nextIndex_ + 1) % particles_.size();
    }
}

Particle ParticleEmitterBase::CreateParticle() {
    Particle particle(*container_, regionName_);
    ResetParticle(particle);
    return particle;
}

void ParticleEmitterBase::FollowFrameTicks() {
    ticks_ = FrameTickService::Instance->Tick.Subscribe([this](const GameTime& time) { OnFrameTick(time); });
}

Vector2 ParticleEmitterBase::GetViewCentre() const {
    return owner_->GetViewCentre();
}

FieldEmitter::FieldEmitter(TimeSpan lifetime, std::string regionName)
    : ParticleEmitterBase(lifetime, GetFieldCount(), std::move(regionName)) {}

Vector2 FieldEmitter::PickOffset() {
    RandomSource& random = RandomSource::Shared();
    return {random.Next(DisplayMetrics::ViewWidth) - DisplayMetrics::ViewWidth / 2,
            random.Next(DisplayMetrics::ViewHeight) - DisplayMetrics::ViewHeight / 2};
}

Vector2 FieldEmitter::Wrap(Particle& particle, Vector2 centre) {
    const Vector2 view(DisplayMetrics::ViewWidth, DisplayMetrics::ViewHeight);
    const Vector2 offset = particle.restPosition - centre;
    // In a view 800 wide, an offset of 410 becomes -390. Only one axis is handled per call; a
    // particle outside on both is moved vertically on the next.
    if (std::abs(offset.x) > std::trunc(view.x / 2)) {
        particle.restPosition.x -= std::copysign(view.x, offset.x);
    } else if (std::abs(offset.y) > std::trunc(view.y / 2)) {
        particle.restPosition.y -= std::copysign(view.y, offset.y);
    }
    return particle.restPosition - centre;
}

}  // namespace game
