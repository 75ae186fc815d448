#pragma once

#include <optional>

#include "framework/math/vector3.hpp"

namespace framework {

/// The machine's own sensor, or else the controller's. Most desktops have neither.
class Accelerometer {
public:
    static bool IsSupported();
    static void Start();
    static void Stop();
    /// In g. Nothing while stopped or before the first sample.
    static std::optional<Vector3> GetLatestSample();
};

}  // namespace framework
