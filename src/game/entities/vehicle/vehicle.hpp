#pragma once

#include <array>
#include <memory>
#include <vector>

#include "base/event.hpp"
#include "game/core/level/level_records.hpp"
#include "game/core/level/object_template.hpp"
#include "game/entities/vehicle/drive_state.hpp"
#include "game/physics/physics_object.hpp"

namespace game {

class TransformComponent;

/// A car's body and how it drives: in each fixed step, throttle becomes one impulse along the car's axis
/// (+x) and steering four sideways wheel forces. Lengths are metres unless a name says otherwise.
///
/// It needs only a `PhysicsWorld`, so tools drive it without an entity or a window.
class Vehicle : public PhysicsObject {
public:
    static constexpr ComponentKey Key{"Vehicle"};
    /// Where a car without a placement is kept, out of everyone's way.
    static constexpr float kOutOfPlay = 53687092.0f;

    static Vehicle& Add(Entity& entity, const ObjectTemplate& definition, const LevelObjectRecord* record,
                        TransformComponent& transform);
    static void Remove(Entity& entity) { entity.Remove<Vehicle>(); }

    /// The template and the transform must outlive the vehicle. Throws `std::runtime_error`, naming the
    /// template and its file, when no car can be built from it.
    Vehicle(std::shared_ptr<PhysicsWorld> world, TransformComponent& transform,
            const ObjectTemplate& definition, const LevelObjectRecord* record);
    ~Vehicle() override;

    /// Stops the car on the record's spot, enabled if that is visible; null puts it out of play.
    void Place(const LevelObjectRecord* record);
    /// Moves body and transform. The motion goes on; see `StopMotion`.
    void Teleport(float x, float y, float angle);
    void StopMotion();

    // Controls

    /// -1 to 1; the share of the top speed asked for, negative for reverse.
    float GetThrottle() const { return throttle_; }
    void SetThrottle(float throttle) { throttle_ = throttle; }
    /// The angle of the front wheels, in degrees.
    float GetSteering() const { return steering_; }
    void SetSteering(float degrees) { steering_ = degrees; }

    // Performance

    /// Display units per step.
    float GetSpeedValue() const { return speedValue_; }
    /// Sets the speed value and with it the top speed.
    void SetSpeed(float speedValue);
    float GetTopSpeed() const { return topSpeed_; }
    void SetTopSpeed(float metresPerSecond) { topSpeed_ = metresPerSecond; }
    float GetReverseTopSpeed() const;
    float GetAccelerationRate() const { return accelerationRate_; }
    void SetAccelerationRate(float rate) { accelerationRate_ = rate; }
    float GetBrakeRate() const { return brakeRate_; }
    void SetBrakeRate(float rate) { brakeRate_ = rate; }
    float GetMassFactor() const { return massFactor_; }
    float GetGripRatio() const { return gripRatio_; }

    // State

    DriveState GetDriveState() const { return driveState_; }
    /// Only the state: no event, and the previous state stays.
    void SetDriveState(DriveState state) { driveState_ = state; }
    bool IsActive() const { return driveState_ != DriveState::Inactive; }
    void SetActive(bool active);

    bool IsPlayerControlled() const { return playerControlled_; }
    void SetPlayerControlled(bool controlled) { SetRole(playerControlled_, controlled); }
    /// Traffic passes through everything but the player's car.
    bool IsPlayerOnlyCollision() const { return playerOnlyCollision_; }
    void SetPlayerOnlyCollision(bool playerOnly) { SetRole(playerOnlyCollision_, playerOnly); }

    Event<DriveState> DriveStateChanged;

    // Shape and motion

    const ObjectTemplate& GetDefinition() const { return *definition_; }
    /// The body and its wheels stay as they were built; this must outlive the vehicle.
    void SetDefinition(const ObjectTemplate& definition) { definition_ = &definition; }
    /// In body coordinates.
    const std::vector<Vector2>& GetOutline() const { return outline_; }
    /// The fixtures stay as they were built.
    void SetOutline(std::vector<Vector2> outline) { outline_ = std::move(outline); }
    float GetLength() const;
    float GetWidth() const;

    Vector2 GetPosition() const { return FromB2(GetBody().GetPosition()); }
    float GetRotation() const { return GetBody().GetAngle(); }
    Vector2 GetForward() const { return FromB2(GetBody().GetWorldVector({1, 0})); }
    Vector2 GetLinearVelocity() const { return FromB2(GetBody().GetLinearVelocity()); }
    Vector2 GetFrontAxlePosition() const;
    /// Negative when moving backward.
    float GetForwardSpeed() const;
    /// The forward speed as a share of the top speed in that direction.
    float GetSpeedRatio() const;
    bool IsPointBehind(Vector2 point) const;

    // Towing

    /// Hitches `other` at the point `offset` display units along its axis, in place of an earlier trailer.
    void AttachTrailer(Vehicle& other, int offset);
    void DetachTrailer();
    bool IsTowing() const { return trailerJoint_ != nullptr; }
    /// Set by `AttachTrailer` on the towed car and cleared when it is let go. A towed car takes no steering
    /// and is not classified.
    bool IsTowed() const { return towed_; }
    void SetTowed(bool towed) { towed_ = towed; }
    /// The record that puts a car of that template on this one's hitch: in line with this car, or at the
    /// angle of `otherBody` when that is given.
    LevelObjectRecord BuildTowedPlacement(const ObjectTemplate& otherTemplate, b2Body* otherBody);

    void PreStep(const GameTime& /*time*/) override { StepDrive(); }
    void PostStep() override { SyncTransform(); }
    void Dispose() override;

private:
    /// The front pair, then the rear pair.
    static constexpr size_t kWheelCount = 4;

    /// Once, from the constructor: the body, its place, its fixtures, its speed, its filter and its wheels.
    void Initialize(const LevelObjectRecord* record);
    void BuildFixtures();
    void LayOutWheels();
    void SetRole(bool& role, bool value);
    void ApplyCollisionFilter();
    void Unhitch();

    void StepDrive();
    void ApplyDrive(Vector2 forward, float speed, float target);
    float GetFrontWheelAngle() const;
    void ApplyWheelForce(b2Vec2 worldPoint, b2Vec2 velocity, float angleDegrees);
    void ClassifyDriveState(float speed, float target);
    void SyncTransform();

    TransformComponent& transform_;
    const ObjectTemplate* definition_;
    std::vector<Vector2> outline_;
    std::array<b2Vec2, kWheelCount> wheelLocalPoints_;
    float massFactor_;
    float gripRatio_ = 1;

    float speedValue_ = 0;
    float topSpeed_ = 0;
    float accelerationRate_;
    float brakeRate_;
    float steering_ = 0;
    float throttle_ = 0;
    DriveState driveState_ = DriveState::Inactive;
    DriveState previousDriveState_ = DriveState::Inactive;
    bool playerControlled_ = false;
    bool playerOnlyCollision_ = false;

    // Both ends of a hitch know each other, and whichever goes first undoes it.
    b2RevoluteJoint* trailerJoint_ = nullptr;
    Vehicle* trailer_ = nullptr;
    Vehicle* tractor_ = nullptr;
    bool towed_ = false;
};

}  // namespace game
