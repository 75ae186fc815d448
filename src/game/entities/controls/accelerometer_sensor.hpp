#pragma once

#include "base/date_time.hpp"
#include "base/event.hpp"
#include "framework/math/vector3.hpp"
#include "game/prelude.hpp"

namespace game {

struct AccelerometerReading {
    /// Along the device's axes, in g.
    Vector3 acceleration;
    DateTime timestamp;
};

enum class SensorState { NotSupported = 0, Ready = 1, Initializing = 2, Disabled = 5 };

/// The accelerometer of the machine or of its controller, read by polling. All instances share the one sensor
/// and its state. Where there is none, every operation does nothing.
class AccelerometerSensor {
public:
    static constexpr int kMostInstances = 2;

    /// Throws `std::logic_error` when there are `kMostInstances` already.
    AccelerometerSensor();
    AccelerometerSensor(const AccelerometerSensor&) = delete;
    AccelerometerSensor& operator=(const AccelerometerSensor&) = delete;
    ~AccelerometerSensor() { Dispose(); }

    static bool IsSupported();
    static SensorState GetState();

    void Start();
    void Stop();
    /// Publishes the newest sample as the current value; zero while there is none.
    void Read();

    const AccelerometerReading& GetCurrentValue() const { return currentValue_; }
    /// Whether the last `Read` came from a started sensor; a zero reading of a stopped one is not data.
    bool IsDataValid() const { return dataValid_; }
    void SetCurrentValue(const AccelerometerReading& reading);
    Event<const AccelerometerReading&> CurrentValueChanged;

    /// Stops the sensor and makes room for another instance.
    void Dispose();

private:
    static inline int instanceCount_ = 0;
    static inline SensorState state_ = SensorState::Initializing;

    AccelerometerReading currentValue_;
    bool dataValid_ = false;
    bool disposed_ = false;
};

}  // namespace game
