/*
 * Reads the accelerometer at intervals and turns its y axis into steering. Update asks the sensor
 * for a reading, the subscription made in Start hands it to OnReading, and Curve shapes it.
 * Whether the sensor object exists is the active state itself, so there is no separate flag to
 * keep in step.
 */
#include "game/entities/controls/tilt_steering.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/log.hpp"
#include "engine/core/engine_services.hpp"
#include "framework/game/game.hpp"
#include "framework/game/game_window.hpp"

namespace game {
namespace {

constexpr TimeSpan kReadInterval = TimeSpan::FromMilliseconds(16);
/// In g: how much less tilt full lock takes at the highest sensitivity than at the lowest.
constexpr float kSensitivityRange = 0.875f;
constexpr float kDeadZoneShare = 1.0f / 45;

}  // namespace

float TiltSteering::Curve(float sensitivity, float tilt) {
    // From 1 g at sensitivity 0 down to 0.125 g at 1. At 0.5 full lock takes 0.5625 g and the dead
    // zone is 0.0125 g, so a tilt of 0.2875 g gives 0.275 / 0.55 = 0.5.
    const float fullLock = 1 - kSensitivityRange * sensitivity;
    const float deadZone = fullLock * kDeadZoneShare;
    return std::copysign(std::clamp((std::abs(tilt) - deadZone) / (fullLock - deadZone), 0.0f, 1.0f), tilt);
}

void TiltSteering::SetActive(bool active) {
    if (active) {
        Start();
    } else {
        Stop();
    }
}

void TiltSteering::Start() {
    if (IsActive()) return;
    if (!AccelerometerSensor::IsSupported())
        return LogInfo("Tilt steering is off: there is no accelerometer");
    try {
        readings_ = sensor_.emplace().CurrentValueChanged.Subscribe(
            [this](const AccelerometerReading& reading) { OnReading(reading); });
        sensor_->Start();
    } catch (const std::exception& failure) {
        LogWarning("Tilt steering is off: the accelerometer did not start: {}", failure.what());
        // The sensor was created before it failed; without this IsActive would stay true.
        Stop();
    }
}

void TiltSteering::Update(TimeSpan elapsed) {
    sinceRead_ += elapsed;
    if (!IsActive() || sinceRead_ < kReadInterval) return;
    // Any excess is dropped, so a long frame leads to one read, not several.
    sinceRead_ = TimeSpan::Zero();
    sensor_->Read();
}

void TiltSteering::OnReading(const AccelerometerReading& reading) {
    // Held in landscape, the device's y axis runs along the screen's long side.
    const bool flipped =
        EngineServices::Game->GetWindow().GetCurrentOrientation() == DisplayOrientation::LandscapeLeft;
    value_ = Curve(sensitivity_, flipped ? -reading.acceleration.y : reading.acceleration.y);
    SteeringChanged.Raise(value_);
}

}  // namespace game
