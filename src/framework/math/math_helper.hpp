#pragma once

#include <cmath>
#include <numbers>

/// Single-precision constants and the scalar helpers that the standard library lacks.
namespace framework::MathHelper {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2 * kPi;
inline constexpr float kPiOver2 = kPi / 2;
inline constexpr float kPiOver4 = kPi / 4;

constexpr float ToRadians(float degrees) {
    return static_cast<float>(degrees * (std::numbers::pi / 180));
}

constexpr float ToDegrees(float radians) {
    return static_cast<float>(radians * (180 / std::numbers::pi));
}

/// Unlike std::clamp this is defined for crossed bounds, where the minimum wins.
template <typename T>
constexpr T Clamp(T value, T minimum, T maximum) {
    value = value > maximum ? maximum : value;
    return value < minimum ? minimum : value;
}

/// The amount is not clamped.
constexpr float Lerp(float from, float to, float amount) {
    return from + (to - from) * amount;
}

/// The same direction as an angle above -pi and up to pi.
inline float WrapAngle(float radians) {
    const float wrapped = std::remainder(radians, kTwoPi);
    return wrapped <= -kPi ? wrapped + kTwoPi : wrapped;
}

}  // namespace framework::MathHelper
