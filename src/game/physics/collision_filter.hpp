#pragma once

#include <cstdint>

class b2Body;

namespace game {

/// What a body is and what it wants to meet. Two bodies meet when *either* one wants the other.
struct CollisionFilter {
    static constexpr uint16_t kPlayerCar = 128;
    static constexpr uint16_t kParkedCar = 256;
    static constexpr uint16_t kTrafficCar = 512;
    static constexpr uint16_t kSolid = 1024;
    static constexpr uint16_t kArea = 2048;
    static constexpr uint16_t kPickup = 4096;
    static constexpr uint16_t kStopLine = 8192;
    static constexpr uint16_t kSensorFan = 16384;

    uint16_t category = 0;
    uint16_t collidesWith = 0;
    /// Contacts are reported, but nothing is pushed.
    bool isSensor = false;

    /// Sets the filter on every fixture the body has now.
    void ApplyTo(b2Body& body) const;
};

namespace collision {

using F = CollisionFilter;
inline constexpr F kPlayerCar{F::kPlayerCar, F::kParkedCar | F::kTrafficCar | F::kSolid | F::kPickup};
inline constexpr F kParkedCar{F::kParkedCar, F::kPlayerCar | F::kParkedCar | F::kSolid};
inline constexpr F kTrafficCar{F::kTrafficCar, F::kPlayerCar};
inline constexpr F kSolid{F::kSolid, F::kPlayerCar | F::kParkedCar};
inline constexpr F kArea{F::kArea, 0};
inline constexpr F kPickup{F::kPickup, F::kPlayerCar, true};
inline constexpr F kStopLine{F::kStopLine, F::kPlayerCar | F::kSensorFan, true};
inline constexpr F kSensorFan{F::kSensorFan, F::kPlayerCar | F::kTrafficCar | F::kStopLine, true};

}  // namespace collision
}  // namespace game
