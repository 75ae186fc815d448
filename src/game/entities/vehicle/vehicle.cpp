/*
 * Drives a car as a Box2D body seen from above. Construction turns the template's outline into
 * fixtures and its axles into four wheel points; each step then converts throttle into an impulse
 * and steering into sideways wheel forces, and reports a changed drive state through an event.
 * Templates and level records use display units and degrees, while the body uses metres and
 * radians, so values are converted where they enter or leave. A car and its trailer point at each
 * other and share one joint, and these links are made and cleared together.
 */
#include "game/entities/vehicle/vehicle.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <box2d/b2_revolute_joint.h>
#include <fmt/format.h>

#include "engine/geometry/geometry_math.hpp"
#include "game/core/level/level_format.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/vehicle_models.hpp"
#include "game/physics/collision_filter.hpp"
#include "game/physics/convex_partition.hpp"
#include "game/physics/physics_world_component.hpp"

namespace game {
namespace {

constexpr float kStepsPerSecond = 60;
// With this step the rates below change the speed by at most 0.3 m/s when accelerating and 0.6 m/s
// when braking.
constexpr float kStepSeconds = 1 / kStepsPerSecond;

constexpr float kAccelerationRate = 18;  // m/s²
constexpr float kBrakeRate = 2 * kAccelerationRate;
constexpr float kReverseSpeedShare = 0.5f;
/// Per second: how fast a wheel cancels its sideways velocity.
constexpr float kWheelGrip = 10;
/// The share of a trailer's mass that the engine makes up for.
constexpr float kTowedMassShare = 0.5f;

// The player's steering eases from the full angle at 10 m/s to 40 % at 30 m/s.
constexpr float kEasingPerSpeed = 0.05f;
constexpr float kEasingStart = 0.5f;
// The two weights add up to 1, so the easing ends exactly at the reduced angle.
constexpr float kEasingSquareWeight = 0.6f;
constexpr float kEasingLinearWeight = 0.4f;
constexpr float kEasedSteeringShare = 0.4f;

constexpr float kStandingSpeed = 0.01f;  // m/s
constexpr float kBrakingMargin = 0.45f;  // m/s
constexpr float kBehindMargin = 0.1f;    // m
// Keeps the wheels of a pair apart, which also keeps their distance from the mass centre above
// zero for the grip ratio.
constexpr int kNarrowestTrack = 10;      // display units
constexpr size_t kFirstRearWheel = 2;

constexpr float kHeavyMassFactor = 4;
constexpr float kMachineMassFactor = 3.5f;
constexpr float kTrailerMassShare = 0.5f;

// Outside these limits, rounding can leave a body without inertia, on which Box2D aborts.
constexpr float kLongestReach = 50;     // m from the sprite's centre
constexpr float kSmallestArea = 0.25f;  // m²

float MassFactorOf(const ObjectTemplate& definition) {
    const std::string& model = definition.modelName;
    float factor = 1;
    if (model == vehicle_models::kTruck || vehicle_models::IsLong(model)) factor = kHeavyMassFactor;
    // Replaces the heavy factor instead of multiplying it. The trailer share does multiply: a
    // truck's trailer gets 4 * 0.5 = 2.
    if (model == vehicle_models::kMachine) factor = kMachineMassFactor;
    return definition.isTrailer ? factor * kTrailerMassShare : factor;
}

float MetresOf(int displayUnits) {
    return ToMetres(static_cast<float>(displayUnits));
}

// The check runs during construction, so a faulty template stops the vehicle from being made and
// the message names the template.
void Require(bool condition, const ObjectTemplate& definition, const char* fault) {
    if (condition) return;
    throw std::runtime_error(fmt::format("{}/{}: the vehicle \"{}\" {}", level_format::kTemplateFolder,
                                         level_format::kObjectTemplateFile, definition.name, fault));
}

bool IsWithinReach(float metres) {
    return std::abs(metres) <= kLongestReach;
}

/// Turns the body by whole turns into [0, 2 pi) and gives its new angle.
float NormaliseRotation(b2Body& body) {
    float angle = MathHelper::WrapAngle(body.GetAngle());
    // WrapAngle gives at most half a turn either way, so -pi/2 becomes 3 pi/2 here.
    if (angle < 0) angle += MathHelper::kTwoPi;
    body.SetTransform(body.GetPosition(), angle);
    return angle;
}

}  // namespace

Vehicle& Vehicle::Add(Entity& entity, const ObjectTemplate& definition, const LevelObjectRecord* record,
                      TransformComponent& transform) {
    // The physics world component must already exist, since the body is created in its world.
    Vehicle& vehicle =
        AddTo<Vehicle>(entity, PhysicsWorldComponent::Instance->GetWorld(), transform, definition, record);
    vehicle.SetUserData(&entity);
    return vehicle;
}

Vehicle::Vehicle(std::shared_ptr<PhysicsWorld> world, TransformComponent& transform,
                 const ObjectTemplate& definition, const LevelObjectRecord* record)
    : PhysicsObject(Key, std::move(world), b2_dynamicBody),
      transform_(transform),
      definition_(&definition),
      massFactor_(MassFactorOf(definition)),
      accelerationRate_(kAccelerationRate),
      brakeRate_(kBrakeRate) {
    Initialize(record);
}

void Vehicle::Initialize(const LevelObjectRecord* record) {
    // The order below matters: collision filters belong to fixtures, and the wheel layout reads
    // the mass centre that Box2D derives from them, so both must follow BuildFixtures.
    SetEnabled(false);
    Place(record);
    BuildFixtures();
    SetSpeed(static_cast<float>(definition_->speed));
    ApplyCollisionFilter();
    LayOutWheels();
}

Vehicle::~Vehicle() {
    Unhitch();
}

void Vehicle::Dispose() {
    // The destructor unhitches as well, and whichever comes second finds nothing left to undo. It
    // must precede the body's destruction, because Box2D destroys a body's joints with it and the
    // joint pointer would dangle.
    Unhitch();
    PhysicsObject::Dispose();
}

void Vehicle::BuildFixtures() {
    for (const Vector2& point : definition_->outline) {
        // Appends to the outline, so this method is meant to run once per vehicle.
        outline_.push_back(ToMetres(point));
        Require(IsWithinReach(outline_.back().x) && IsWithinReach(outline_.back().y), *definition_,
                "has an outline point too far from its centre");
    }
    // Box2D accepts only convex polygons, so the outline is split and every piece becomes part of
    // the same body.
    const std::vector<ConvexPartition::Piece> pieces = ConvexPartition::Split(outline_);
    float area = 0;
    for (const auto& piece : pieces) area += GeometryMath::SignedArea(piece);
    // An outline of 0.4 m by 0.5 m has 0.2 m² and is refused.
    Require(area >= kSmallestArea, *definition_, "has an outline without area");
    ConvexPartition::Attach(GetBody(), pieces, massFactor_);
}

void Vehicle::LayOutWheels() {
    const ObjectTemplate& d = *definition_;
    for (const int length : {d.frontAxle, d.rearAxle, d.frontTrack, d.rearTrack, d.hitchOffset}) {
        Require(IsWithinReach(MetresOf(length)), d, "has an axle or a hitch too far from its centre");
    }
    const float rearX = MetresOf(d.rearAxle);
    // A trailer's front wheels mirror its rear ones across the body's origin; the template's front
    // axle is not used for them.
    const float frontX = d.isTrailer ? -rearX : MetresOf(d.frontAxle);
    const float rearHalfTrack = MetresOf(std::max(d.rearTrack, kNarrowestTrack)) / 2;
    const float frontHalfTrack =
        d.isTrailer ? rearHalfTrack : MetresOf(std::max(d.frontTrack, kNarrowestTrack)) / 2;

    const b2Vec2 centre = GetBody().GetLocalCenter();
    // Indices 0 and 1 are the front pair, 2 and 3 the rear pair. The pairs lie evenly about the
    // mass centre's y, so one wheel of each is enough to measure the distances below.
    wheelLocalPoints_ = {b2Vec2(frontX, centre.y + frontHalfTrack), b2Vec2(frontX, centre.y - frontHalfTrack),
                         b2Vec2(rearX, centre.y + rearHalfTrack), b2Vec2(rearX, centre.y - rearHalfTrack)};

    const float frontWheelDistance = b2Distance(wheelLocalPoints_[0], centre);
    const float rearWheelDistance = b2Distance(wheelLocalPoints_[kFirstRearWheel], centre);
    // Lies above 0 and at most 1: distances of 1.2 m and 1.5 m give 0.8, and an evenly balanced
    // car gives 1.
    gripRatio_ =
        std::min(frontWheelDistance, rearWheelDistance) / std::max(frontWheelDistance, rearWheelDistance);
}

void Vehicle::Place(const LevelObjectRecord* record) {
    if (!record) {
        SetEnabled(false);
        // A vehicle without a record keeps its body but waits disabled, far from the level.
        MoveBody({kOutOfPlay, kOutOfPlay}, GetRotation());
        return;
    }
    StopMotion();
    MoveBody(ToMetres({record->x, record->y}), MathHelper::ToRadians(record->rotation));
    SetEnabled(record->visible);
}

// Takes metres and radians, unlike a level record, and updates the transform at once instead of
// leaving it at the old place.
void Vehicle::Teleport(float x, float y, float angle) {
    MoveBody({x, y}, angle);
    SyncTransform();
}

void Vehicle::StopMotion() {
    GetBody().SetLinearVelocity(b2Vec2_zero);
    GetBody().SetAngularVelocity(0);
}

void Vehicle::SetSpeed(float speedValue) {
    speedValue_ = speedValue;
    // The template's speed is in display units per step: 6 means 360 units per second, which is
    // then converted to metres.
    topSpeed_ = ToMetres(speedValue * kStepsPerSecond);
}

float Vehicle::GetReverseTopSpeed() const {
    return topSpeed_ * kReverseSpeedShare;
}

void Vehicle::SetActive(bool active) {
    // Setting the previous state to Inactive makes activation raise the event even for a car that
    // was active already. Deactivation raises it just when the car was not yet inactive.
    previousDriveState_ = active ? DriveState::Inactive : driveState_;
    driveState_ = active ? DriveState::Standing : DriveState::Inactive;
    if (driveState_ != previousDriveState_) DriveStateChanged.Raise(driveState_);
}

void Vehicle::SetRole(bool& role, bool value) {
    if (role == value) return;
    // The flag must change before the filter is applied, since ApplyCollisionFilter chooses by the
    // flags.
    role = value;
    GetBody().SetSleepingAllowed(!value);
    ApplyCollisionFilter();
}

void Vehicle::ApplyCollisionFilter() {
    // Player control takes precedence over the other flag.
    const CollisionFilter& others = playerOnlyCollision_ ? collision::kTrafficCar : collision::kParkedCar;
    (playerControlled_ ? collision::kPlayerCar : others).ApplyTo(GetBody());
}

float Vehicle::GetLength() const {
    // Takes the longer side, so the result does not depend on which way the picture lies.
    return MetresOf(std::max(definition_->sourceRect.width, definition_->sourceRect.height));
}

float Vehicle::GetWidth() const {
    return MetresOf(std::min(definition_->sourceRect.width, definition_->sourceRect.height));
}

Vector2 Vehicle::GetFrontAxlePosition() const {
    return GetPosition() + GetForward() * MetresOf(definition_->frontAxle);
}

float Vehicle::GetForwardSpeed() const {
    return Vector2::Dot(GetLinearVelocity(), GetForward());
}

float Vehicle::GetSpeedRatio() const {
    if (topSpeed_ == 0) return 0;
    const float speed = GetForwardSpeed();
    // Each direction is measured against its own limit: with a top speed of 20 m/s, reversing at 5
    // m/s gives -5 / 10 = -0.5.
    return speed / (speed < 0 ? GetReverseTopSpeed() : topSpeed_);
}

bool Vehicle::IsPointBehind(Vector2 point) const {
    // Measures from the body's origin along its heading. The margin counts a point level with the
    // origin, or up to 0.1 m ahead, as behind.
    return Vector2::Dot(GetForward(), point - GetPosition()) <= kBehindMargin;
}

void Vehicle::StepDrive() {
    b2Body& body = GetBody();
    // The wheels answer to the motion as it was before this step's drive.
    std::array<b2Vec2, kWheelCount> wheelVelocities;
    for (size_t i = 0; i < kWheelCount; ++i) {
        wheelVelocities[i] = body.GetLinearVelocityFromLocalPoint(wheelLocalPoints_[i]);
    }

    const float speed = GetForwardSpeed();
    // Half throttle backward with a top speed of 20 m/s asks for -0.5 * 10 = -5 m/s.
    const float target = throttle_ * (throttle_ < 0 ? GetReverseTopSpeed() : topSpeed_);
    // The player's trailer rolls freely. Any other car is held to its target, which brakes a parked one.
    if (!(playerControlled_ && definition_->isTrailer)) ApplyDrive(GetForward(), speed, target);

    // The impulse changes the velocity at once, so a car starting from rest passes this test, but
    // its sampled wheel velocities are still zero and give no side force yet.
    if (body.GetAngularVelocity() != 0 || body.GetLinearVelocity() != b2Vec2_zero) {
        const float frontAngle = GetFrontWheelAngle();
        // A towed car is guided by its hitch, so its front wheels exert no force.
        for (size_t i = IsTowed() ? kFirstRearWheel : 0; i < kWheelCount; ++i) {
            ApplyWheelForce(body.GetWorldPoint(wheelLocalPoints_[i]), wheelVelocities[i],
                            i < kFirstRearWheel ? frontAngle : 0);
        }
    }
    // Judges the speed from before the drive impulse, the same value the impulse was computed
    // from.
    ClassifyDriveState(speed, target);
}

void Vehicle::ApplyDrive(Vector2 forward, float speed, float target) {
    // A standing car gives a product of 0 and counts as speeding up. Going 5 m/s forward with a
    // target of -5 gives a negative product, so the stronger brake rate applies until the car has
    // stopped.
    const bool speedingUp = target * speed >= 0 && std::abs(speed) < std::abs(target);
    const float limit = (speedingUp ? accelerationRate_ : brakeRate_) * kStepSeconds;
    const float gap = target - speed;
    // A gap smaller than the limit is closed exactly, so the speed settles on the target instead
    // of swinging around it.
    const float change = std::abs(gap) <= limit ? gap : std::copysign(limit, gap);

    float mass = GetBody().GetMass();
    // Towing 800 kg, a 1000 kg car is pushed as if it weighed 1400 kg, so it still accelerates
    // more slowly than alone.
    if (trailer_) mass += kTowedMassShare * trailer_->GetBody().GetMass();
    GetBody().ApplyLinearImpulseToCenter(ToB2(forward * (change * mass)), true);
}

float Vehicle::GetFrontWheelAngle() const {
    if (!playerControlled_) return steering_;
    const float speed = GetBody().GetLinearVelocity().Length();
    // At 20 m/s the progress is 0.5 and the weight 0.6 * 0.25 + 0.4 * 0.5 = 0.35, so 30 degrees of
    // steering become 30 - 18 * 0.35 = 23.7.
    const float progress = std::clamp(kEasingPerSpeed * speed - kEasingStart, 0.0f, 1.0f);
    const float weight = kEasingSquareWeight * progress * progress + kEasingLinearWeight * progress;
    return steering_ + (kEasedSteeringShare * steering_ - steering_) * weight;
}

void Vehicle::ApplyWheelForce(b2Vec2 worldPoint, b2Vec2 velocity, float angleDegrees) {
    const Vector2 rolling = DirectionOf(GetRotation() + MathHelper::ToRadians(angleDegrees));
    const b2Vec2 sideways(-rolling.y, rolling.x);
    const float slip = b2Dot(velocity, sideways);
    // Acting at the wheel and not at the centre, the force also turns the car. Every wheel uses
    // the whole mass, so with a ratio of 1 four wheels remove 4 * 10 / 60, two thirds, of a common
    // sideways speed per step. A grip above 15 would push past zero and make the car shake.
    GetBody().ApplyForce(-slip * GetBody().GetMass() * kWheelGrip * gripRatio_ * sideways, worldPoint, true);
}

void Vehicle::ClassifyDriveState(float speed, float target) {
    // An inactive car stays so until it gets throttle, even when something shoves it.
    if (IsTowed() || (!IsActive() && throttle_ == 0)) return;
    if (std::abs(speed) <= kStandingSpeed) {
        driveState_ = DriveState::Standing;
    } else if (speed < 0) {
        driveState_ = DriveState::Reversing;
    } else {
        // At 10 m/s a target of 9.6 still counts as driving, while a target of 9 counts as
        // braking.
        driveState_ = speed - target >= kBrakingMargin ? DriveState::Braking : DriveState::Driving;
    }
    if (driveState_ == previousDriveState_) return;
    previousDriveState_ = driveState_;
    DriveStateChanged.Raise(driveState_);
}

void Vehicle::SyncTransform() {
    transform_.SetPosition(ToDisplayUnits(GetPosition()));
    transform_.SetRotation(GetRotation());
}

void Vehicle::AttachTrailer(Vehicle& other, int offset) {
    // Checked before anything is released, so a refused call leaves existing links untouched.
    if (&other == this) throw std::invalid_argument("A car cannot tow itself");
    DetachTrailer();
    // A trailer has one tractor at most, so it is taken from its former one before the new joint
    // is made.
    if (other.tractor_) other.tractor_->DetachTrailer();

    trailerJoint_ =
        &PhysicsWorldComponent::CreateRevoluteJoint(GetBody(), other.GetBody(), {MetresOf(offset), 0});
    // The joint measures from the present kink, so this allows a right angle to either side of straight.
    const float kink = GetRotation() - other.GetRotation();
    // With the car at 0.1 rad and the trailer at 0.3, the kink is -0.2 and the limits are about
    // -1.77 and 1.37. The angles are subtracted as they are, so a whole turn between the two
    // bodies would shift the limits by a turn.
    trailerJoint_->SetLimits(kink - MathHelper::kPiOver2, kink + MathHelper::kPiOver2);
    trailerJoint_->EnableLimit(true);
    trailer_ = &other;
    other.tractor_ = this;
    other.towed_ = true;
}

void Vehicle::DetachTrailer() {
    // The joint pointer tells whether a trailer is attached, so calling this without one does
    // nothing.
    if (!trailerJoint_) return;
    PhysicsWorldComponent::RemoveJoint(*std::exchange(trailerJoint_, nullptr));
    Vehicle& trailer = *std::exchange(trailer_, nullptr);
    trailer.tractor_ = nullptr;
    trailer.towed_ = false;
}

// Covers both ends, since a vehicle may tow one and be towed by another at the same time.
void Vehicle::Unhitch() {
    DetachTrailer();
    if (tractor_) tractor_->DetachTrailer();
}

LevelObjectRecord Vehicle::BuildTowedPlacement(const ObjectTemplate& otherTemplate, b2Body* otherBody) {
    float rotation = NormaliseRotation(GetBody());
    Vector2 otherForward = GetForward();
    if (otherBody) {
        otherForward = FromB2(otherBody->GetWorldVector({1, 0}));
        // Gives the other body's heading, written as the angle nearest to this car's, as the joint
        // limits need: 0.1 against 6.2 rad yields about -0.08, not 6.2. Without a body the trailer
        // simply takes this car's heading.
        rotation -= MathHelper::WrapAngle(rotation - NormaliseRotation(*otherBody));
    }
    // Makes the two hitch points coincide: a car at (100, 50) heading along x with a hitch at -40,
    // and a trailer with its hitch at 60, put the trailer at (0, 50).
    const Vector2 position = ToDisplayUnits(GetPosition()) +
                             GetForward() * static_cast<float>(definition_->hitchOffset) -
                             otherForward * static_cast<float>(otherTemplate.hitchOffset);

    LevelObjectRecord record;
    record.templateName = otherTemplate.name;
    record.kind = LevelObjectKind::Trailer;
    record.x = position.x;
    record.y = position.y;
    record.rotation = MathHelper::ToDegrees(rotation);
    record.scale = 1;
    record.visible = true;
    return record;
}

}  // namespace game
