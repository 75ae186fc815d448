#pragma once

#include <span>
#include <vector>

#include "framework/math/vector2.hpp"
#include "game/entities/traffic/traffic_sensing.hpp"

class b2Body;

namespace game {

class CarController;

/// Measures how near the obstacles are that touch a driver's sensor fan, in metres.
/// What lies towards the fan's edge counts as farther away.
class SensorCone {
public:
    /// Moves the fan's body to the car and starts a new scan, in which the car's own body does not count.
    void Begin(b2Body& sensorBody, CarController& car, Vector2 origin, float heading);
    /// Lets go of the fan's body. The result of the scan stays.
    void Release();

    /// True the first time the body is named in this scan.
    bool MarkSeen(const b2Body& body);
    /// True when the outline, given in the body's coordinates, is the nearest so far.
    bool MeasureObstacle(const b2Body& body, std::span<const Vector2> outline);

    float GetNearestDistance() const;

private:
    static constexpr float kNothingSeen = TrafficSensing::ConeRadius * TrafficSensing::ConeRadius;

    void ScoreEdge(Vector2 from, Vector2 to);
    void ScorePoint(Vector2 point);

    b2Body* sensorBody_ = nullptr;
    std::vector<const b2Body*> seenBodies_;
    std::vector<Vector2> outlinePoints_;
    Vector2 origin_;
    float heading_ = 0;
    /// The least weighted squared distance.
    float bestScore_ = kNothingSeen;
};

}  // namespace game
