/*
 * Wraps the platform's accelerometer in objects that are polled and that announce each reading.
 * The started state and the number of instances are shared, so stopping or disposing of one
 * instance stops the sensor for the other too. A reading reaches subscribers only through `Read`
 * or a direct `SetCurrentValue`.
 */
#include "game/entities/controls/accelerometer_sensor.hpp"

#include <stdexcept>
#include <utility>

#include "base/calendar.hpp"
#include "base/log.hpp"
#include "framework/input/accelerometer.hpp"

namespace game {

AccelerometerSensor::AccelerometerSensor() {
    if (IsSupported() && instanceCount_ >= kMostInstances) {
        throw std::logic_error("Too many accelerometer sensors exist at once");
    }
    // Counted only after the check: a constructor that throws runs no destructor, so nothing would
    // take the count back.
    ++instanceCount_;
}

bool AccelerometerSensor::IsSupported() {
    return Accelerometer::IsSupported();
}

SensorState AccelerometerSensor::GetState() {
    return IsSupported() ? state_ : SensorState::NotSupported;
}

void AccelerometerSensor::Start() {
    if (!IsSupported() || state_ == SensorState::Ready) return;
    LogInfo("Starting the accelerometer");
    Accelerometer::Start();
    state_ = SensorState::Ready;
}

void AccelerometerSensor::Stop() {
    // Support is not asked for: the sensor may have been unplugged since it was started.
    if (state_ != SensorState::Ready) return;
    LogInfo("Stopping the accelerometer");
    Accelerometer::Stop();
    state_ = SensorState::Disabled;
}

void AccelerometerSensor::Read() {
    if (!IsSupported()) return;
    // Set before the value is published, so subscribers can already ask whether it is data. It is
    // also true for a started sensor that has no sample yet and reports zero.
    dataValid_ = state_ == SensorState::Ready;
    const Vector3 sample =
        dataValid_ ? Accelerometer::GetLatestSample().value_or(Vector3::Zero) : Vector3::Zero;
    SetCurrentValue({sample, Calendar::Now()});
}

void AccelerometerSensor::SetCurrentValue(const AccelerometerReading& reading) {
    currentValue_ = reading;
    CurrentValueChanged.Raise(currentValue_);
}

void AccelerometerSensor::Dispose() {
    // The destructor calls this again after an explicit call; without the flag the instance would
    // be counted out twice.
    if (std::exchange(disposed_, true)) return;
    Stop();
    --instanceCount_;
}

}  // namespace game
