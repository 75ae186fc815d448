/*
 * Works out a falling flake's look from its age. ResetParticle draws what stays fixed for one
 * fall: rest position, size and spin. On each tick UpdateParticles ages the flakes, wraps them
 * around the view and derives position, alpha, scale and rotation from the share fallen; the base
 * class then resets those that are due.
 */
#include "game/physics/effects/flake_emitter.hpp"

#include <cmath>

#include "base/random_source.hpp"
#include "framework/math/math_helper.hpp"

namespace game {
namespace {

constexpr TimeSpan kFallTime = TimeSpan::FromSeconds(7);
constexpr TimeSpan kFadeIn = TimeSpan::FromMilliseconds(500);
constexpr TimeSpan kFadeOutStart = TimeSpan::FromMilliseconds(1000);
/// Where the fade out would have begun; before it the fade reads above 1, which draws as opaque.
constexpr TimeSpan kFadeOutBase = kFadeIn + kFadeOutStart;
constexpr float kLastAlpha = 0.25f;
constexpr float kStartSpread = 0.5f;  // how much farther from the centre a flake starts than it lands
constexpr int kSmallestPercent = 25;
constexpr int kLargestPercent = 50;
constexpr float kLastScale = 0.1f;
constexpr int kMostSpin = 1080;  // degrees either way, over the whole fall

float GetAlpha(const Particle& flake) {
    if (flake.age < kFadeIn) return std::lerp(0.0f, 1.0f, flake.GetProgress(kFadeIn));
    if (flake.age < kFadeOutStart) return 1;
    // The base is 1.5 s, so alpha is about 1.07 at 1 s, 1 at 1.5 s and 0.25 at 7 s.
    const auto faded = static_cast<float>((flake.age - kFadeOutBase).GetTotalSeconds() /
                                          (kFallTime - kFadeOutBase).GetTotalSeconds());
    return 1 + (kLastAlpha - 1) * faded;
}

}  // namespace

FlakeEmitter::FlakeEmitter() : FieldEmitter(kFallTime, "snowflake"_region) {}

void FlakeEmitter::ResetParticle(Particle& flake) {
    RandomSource& random = RandomSource::Shared();
    // Subtracting keeps the overshoot: a flake due at 7.02 s restarts at 0.02 s, so the spacing
    // between flakes holds.
    flake.age -= kFallTime;
    flake.restPosition = GetViewCentre() + PickOffset();
    flake.size = static_cast<float>(random.Next(kSmallestPercent, kLargestPercent)) / 100;
    flake.spin = MathHelper::ToRadians(static_cast<float>(random.Next(2 * kMostSpin) - kMostSpin));
}

void FlakeEmitter::UpdateParticles(TimeSpan elapsed) {
    const Vector2 centre = GetViewCentre();
    for (Particle& flake : particles_) {
        flake.age += elapsed;
        const float fallen = flake.GetProgress(kFallTime);
        // Wrap may move restPosition, so it has to run before the position is computed from it.
        const Vector2 offset = Wrap(flake, centre);
        // A flake that rests 100 units from the centre starts at 150, is at 125 halfway and lands
        // at 100.
        const Vector2 position = flake.restPosition + offset * (kStartSpread * (1 - fallen));
        flake.SetPositionAnchored(position.x, position.y, Anchor::Far, Anchor::Far);
        flake.SetAlpha(GetAlpha(flake));
        flake.SetScale(std::lerp(flake.size, kLastScale, fallen));
        flake.SetRotation(flake.spin * fallen);
    }
}

}  // namespace game
