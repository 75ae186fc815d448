#include "game/physics/effects/drifting_sprite_effect.hpp"

#include "game/core/display_metrics.hpp"

namespace game {
namespace {

constexpr float kScale = 4;
constexpr float kDriftPerUpdate = 1;  // display units

float GetHalfViewWidth() {
    return static_cast<float>(DisplayMetrics::ViewWidth) / 2;
}

}  // namespace

// The cloud never ages, so its lifetime only has to be longer than nothing.
DriftingSpriteEffect::DriftingSpriteEffect(Color tint)
    : ParticleEmitterBase(TimeSpan::FromSeconds(1), 1, "cloud"_region), tint_(tint) {}

void DriftingSpriteEffect::Start(LevelPlayState& owner) {
    ParticleEmitterBase::Start(owner);
    Particle& cloud = particles_.front();
    PlaceAtRightEdge(cloud);
    cloud.sprite->SetColor(tint_);
    cloud.sprite->SetUniformScale(kScale);
    // So soft that the nearest texel serves, for less of the renderer's time over a large part of the screen.
    cloud.sprite->SetSamplerState(SamplerState::PointClamp);
}

void DriftingSpriteEffect::UpdateParticles(TimeSpan) {
    Particle& cloud = particles_.front();
    SpriteNode& sprite = *cloud.sprite;
    sprite.SetX(sprite.GetX() - kDriftPerUpdate);
    if (sprite.GetX() < GetViewCentre().x - GetHalfViewWidth() - sprite.GetWidth()) PlaceAtRightEdge(cloud);
}

void DriftingSpriteEffect::PlaceAtRightEdge(Particle& cloud) const {
    const Vector2 centre = GetViewCentre();
    cloud.sprite->SetPositionWithAnchor(centre.x + GetHalfViewWidth(), centre.y, Anchor::Near,
                                        Anchor::Centre);
}

}  // namespace game
