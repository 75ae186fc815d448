#pragma once

#include <cmath>

namespace engine {

/// The share of an axis's travel that counts as at rest, because worn sticks do not centre exactly.
inline constexpr float kStickDeadZone = 0.15f;
inline constexpr float kTriggerDeadZone = 0.05f;

/// The rest of the travel is stretched, so that the value still rises smoothly from zero.
inline float WithoutDeadZone(float value, float deadZone) {
    if (std::abs(value) <= deadZone) return 0;
    return std::copysign((std::abs(value) - deadZone) / (1 - deadZone), value);
}

}  // namespace engine
