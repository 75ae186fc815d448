#pragma once

#include "framework/math/math_helper.hpp"
#include "game/prelude.hpp"

namespace game {

/// How computer drivers look ahead; shared by them and the traffic manager, which derives from it.
struct TrafficSensing {
    /// Developer switch: a sensor body in the shape of a fan takes the place of the rays.
    static inline bool DebugSensorFan = false;

    static constexpr float ConeHalfAngle = MathHelper::ToRadians(35);
    /// Added to the heading and the steering angle to aim the fan.
    static constexpr float ConeBiasAngle = MathHelper::ToRadians(10);
    /// Metres.
    static constexpr float ConeRadius = 7;
};

}  // namespace game
