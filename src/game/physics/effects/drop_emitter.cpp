#include "game/physics/effects/drop_emitter.hpp"

#include <cmath>
#include <numbers>

#include "base/random_source.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/entities/views/level_nodes.hpp"
#include "game/entities/views/sprite_component.hpp"

namespace game {
namespace {

constexpr double kFallSeconds = 0.6;   // at one display unit to the pixel
constexpr float kClearRadius = 60;     // display units around the view's centre, where the car is
constexpr float kStartSpread = 0.2f;   // how much farther from the centre a drop starts than it lands
constexpr double kMiddleStreak = 2.0;  // of the picture's length, give or take a half
constexpr float kLastLength = 0.1f;
constexpr float kLastAlpha = 0.3f;
constexpr float kSplashFrom = 0.8f;  // of the fall

float PushOut(float offset) {
    return offset > 0 ? offset + kClearRadius : offset - kClearRadius;
}

}  // namespace

DropEmitter::DropEmitter()
    : FieldEmitter(TimeSpan::FromSeconds(kFallSeconds * DisplayMetrics::ViewScale), "rain_streak"_region) {
    if (LevelNodes::IsNight()) return;
    overlay_ = SpriteComponent::CreateTintOverlay("tint_rain"_region);
    LevelNodes::GetLayers().AddToLayer(overlay_, LevelLayer::Tint);
}

void DropEmitter::Start(LevelPlayState& owner) {
    FieldEmitter::Start(owner);
    splash_.Start();
}

void DropEmitter::Detach() {
    FieldEmitter::Detach();
    LevelNodes::Retire(overlay_.get());
    overlay_.reset();
    splash_.Detach();
}

void DropEmitter::ResetParticle(Particle& drop) {
    drop.age -= GetLifetime();
    Vector2 offset = PickOffset();
    if (std::abs(offset.x) < kClearRadius && std::abs(offset.y) < kClearRadius)
        offset = {PushOut(offset.x), PushOut(offset.y)};
    drop.restPosition = GetViewCentre() + offset;
    // Turned along the line from the view's centre.
    drop.SetRotation(std::numbers::pi_v<float> - std::atan2(offset.x, offset.y));
    drop.size = static_cast<float>(kMiddleStreak + RandomSource::Shared().NextDouble() - 0.5);
}

void DropEmitter::UpdateParticles(TimeSpan elapsed) {
    const Vector2 centre = GetViewCentre();
    for (Particle& drop : particles_) {
        drop.age += elapsed;
        const float fallen = drop.GetProgress(GetLifetime());
        const Vector2 offset = Wrap(drop, centre);
        const Vector2 position = drop.restPosition + offset * (kStartSpread * (1 - fallen));
        drop.SetPositionAnchored(position.x, position.y, Anchor::Centre, Anchor::Far);
        drop.SetAlpha(std::lerp(1.0f, kLastAlpha, fallen));
        drop.SetScaleY(std::lerp(drop.size, kLastLength, fallen));
        if (fallen > kSplashFrom) splash_.Emit(position.x, position.y);
    }
}

}  // namespace game
