/*
 * Slides a single tinted sprite to the left across the view and puts it back at the right edge
 * once it has gone past the left one.
 */
#include "game/physics/effects/drifting_sprite_effect.hpp"

#include "game/core/display_metrics.hpp"

namespace game {
namespace {

constexpr double kLifetimeSeconds = 0.6;  // at one display unit to the pixel
constexpr float kScale = 4;
constexpr float kDriftPerUpdate = 1;  // display units

float GetHalfViewWidth() {
    return static_cast<float>(DisplayMetrics::ViewWidth) / 2;
}

}  // namespace

DriftingSpriteEffect::DriftingSpriteEffect(Color tint, float, float)
    : ParticleEmitterBase(TimeSpan::FromSeconds(kLifetimeSeconds * DisplayMetrics::ViewScale), 1,
                          "cloud"_region),
      tint_(tint) {}

void DriftingSpriteEffect::Start(LevelPlayState& owner) {
    // Must come first, because the lines below need the particle to exist.
    ParticleEmitterBase::Start(owner);
    Particle& cloud = particles_.front();
    PlaceAtRightEdge(cloud);
    cloud.SetColour(tint_);
    cloud.SetScale(kScale);
}

void DriftingSpriteEffect::UpdateParticles(TimeSpan) {
    // By a step a frame, however long the frame.
    Particle& cloud = particles_.front();
    const Vector2 at = cloud.GetPosition();
    cloud.SetPosition(at.x - kDriftPerUpdate, at.y);
    // In a view 800 wide centred on 1000 the left edge is 600, so a sprite 100 wide goes back once
    // its x falls below 500.
    if (at.x - kDriftPerUpdate < GetViewCentre().x - GetHalfViewWidth() - cloud.GetWidth())
        PlaceAtRightEdge(cloud);
}

void DriftingSpriteEffect::PlaceAtRightEdge(Particle& cloud) const {
    // The centre is read afresh at each placing, so the sprite returns to where the view is now.
    const Vector2 centre = GetViewCentre();
    cloud.SetPositionAnchored(centre.x + GetHalfViewWidth(), centre.y, Anchor::Near, Anchor::Centre);
}

}  // namespace game
