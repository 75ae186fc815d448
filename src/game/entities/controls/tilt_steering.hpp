#pragma once

#include <optional>

#include "game/entities/controls/accelerometer_sensor.hpp"
#include "game/entities/controls/steering_source.hpp"

namespace game {

/// Steering by tilting the device like a wheel. The sensor runs only while this is active.
class TiltSteering final : public ISteeringSource {
public:
    /// The steering for a sideways pull of `tilt` g: 0 in a small dead zone, then linear up to full lock.
    static float Curve(float sensitivity, float tilt);

    bool IsActive() const { return sensor_.has_value(); }
    /// Stays inactive, with a log line, when the sensor is missing or cannot be started.
    void SetActive(bool active);
    void Dispose() { Stop(); }

    /// 0 to 1; the larger, the less tilt full lock takes.
    float GetSensitivity() const { return sensitivity_; }
    void SetSensitivity(float sensitivity) { sensitivity_ = sensitivity; }
    float GetValue() const { return value_; }

    void Update(TimeSpan elapsed) override;

    /// Creates and starts a sensor; nothing when already active.
    void Start();
    /// Drops the sensor, which ends its readings.
    void Stop() { sensor_.reset(); }
    void OnReading(const AccelerometerReading& reading);

private:
    std::optional<AccelerometerSensor> sensor_;
    float sensitivity_ = 0;
    float value_ = 0;
    TimeSpan sinceRead_;
    Subscription readings_;
};

}  // namespace game
