#pragma once

#include <optional>
#include <vector>

#include "framework/math/vector2.hpp"
#include "game/entities/entity.hpp"
#include "game/entities/traffic/sensor_cone.hpp"

class b2Body;
class b2Fixture;

namespace game {

class CarController;
class TrafficLightComponent;
class Vehicle;

/// The points that a driver follows, in metres. A traffic lane derives from it.
struct DrivePath {
    std::vector<Vector2> points;
};

enum class ObstacleClass {
    Traffic = 0,
    Player = 1,      ///< is waited for and hooted at; a driver backs away from every other class
    Signalling = 2,  ///< the player, with horn or siren on
    Trailer = 3,
    RedLight = 4,
};

/// Drives a car along a path, and brakes, waits or backs off for what its last scan found ahead.
/// It sees the player, other traffic and traffic lights, but neither walls nor parked cars.
class AutoDriver : public EntityComponent {
public:
    static constexpr ComponentKey Key{"AutoDriver"};
    /// The length of the sensor rays, in metres.
    static constexpr float SensorRange = 6;
    /// How far apart, in metres, cars of one lane come onto the road at the least.
    static constexpr float SpacingDistance = 6;

    static AutoDriver& Add(Entity& entity, CarController& controller) {
        return AddTo<AutoDriver>(entity, controller);
    }
    static void Remove(Entity& entity) { entity.Remove<AutoDriver>(); }

    /// The controller must have a vehicle. The car gets a modest top speed of its own, drawn at random.
    explicit AutoDriver(CarController& controller);

    /// Starts out for the point (x, y) of the path, which must stay alive for as long as `Update` is called.
    /// The car must stand within two of its lengths of that point.
    void InitState(DrivePath& path, float x, float y);
    DrivePath* GetPath() const { return path_; }
    /// Goes on along another path, from the target's place in it; from a target that it lacks, from its first
    /// point. The path must outlive the driving, as with `InitState`.
    void SetPath(DrivePath* path);
    Vector2 GetTarget() const { return target_; }
    /// The path has ended, or the car has clearly missed its target.
    bool IsFinished() const { return finished_; }

    /// Sets throttle and steering; once per step.
    void Update() { Think(); }

    void CastSensorRays();
    /// The scan with the developer's fan: aim it, step the world, name each body that touches it, release it.
    void UpdateSensorCone(b2Body& sensorBody);
    void OnSensorBody(const b2Body& body);
    void ReleaseSensor() { sensor_.Release(); }

    /// The free share of the sensor range, 0 to 1, and what ends it.
    float GetClearance() const { return clearance_; }
    ObstacleClass GetObstacleClass() const { return obstacleClass_; }

    /// Whether the light is not green and meant for the way this car heads.
    bool IsAlignedWith(const TrafficLightComponent& light) const;
    static ObstacleClass ClassifyCar(const CarController& car);

    void Dispose() override { ReleaseSensor(); }

private:
    /// The middle of the line from which the car looks ahead, in body coordinates.
    Vector2 GetSensorOrigin() const;
    void CastRay(Vector2 localStart, Vector2 localEnd);
    std::optional<ObstacleClass> ClassifyRayHit(const b2Fixture& fixture) const;

    void Think();
    float ChooseThrottle();
    void Steer();
    void AdvancePath();
    float GetDistanceToTarget() const;

    CarController& controller_;
    Vehicle& vehicle_;
    SensorCone sensor_;
    DrivePath* path_ = nullptr;
    Vector2 target_;
    /// The point after the target. Counted, not looked up, so that a path may pass one point twice.
    size_t nextIndex_ = 0;
    ObstacleClass obstacleClass_ = ObstacleClass::Traffic;
    float clearance_;
    float closestDistance_ = 0;
    float carLength_;
    bool finished_ = false;
    bool hasMoved_ = false;
};

}  // namespace game
