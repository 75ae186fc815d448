/*
 * Drives a car from one target point to the next and sets its throttle by how much of the road
 * ahead is free. A scan, by rays or by the sensor fan, leaves behind a clearance and the class of
 * what limits it. Think turns these into throttle, then steers, moves the target on and checks
 * whether the car has strayed. The scan must run before Update in a step, or the driver acts on
 * old findings.
 */
#include "game/entities/traffic/auto_driver.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_fixture.h>

#include "base/random_source.hpp"
#include "game/entities/bodies/stop_line_body_component.hpp"
#include "game/entities/traffic/traffic_light_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/entities/vehicle/vehicle_models.hpp"
#include "game/physics/body_owner.hpp"
#include "game/physics/physics_world_component.hpp"

namespace game {
namespace {

// Speed values, in display units per step.
constexpr float kFastestSpeedValue = 2.5f;
constexpr float kSpeedSpread = 0.5f;

// Metres.
constexpr float kShortestCar = 2.5f;
constexpr float kLongestCar = 4;
constexpr float kSensorSetBack = 1;
constexpr float kConeBlockedDistance = 1;
constexpr float kConeClearDistance = 5.6f;
constexpr float kTargetReach = 2;

constexpr float kLeftRaySplay = MathHelper::ToRadians(7.5f);
constexpr float kRightRaySplay = MathHelper::ToRadians(11.25f);
constexpr float kLightAlignment = MathHelper::ToRadians(30);
constexpr float kFullLock = MathHelper::ToRadians(CarController::kFullLockDegrees);
constexpr float kReverseSteeringShare = 0.5f;

// Shares of the sensor range.
constexpr float kStartClearance = 0.75f;
constexpr float kCreepClearance = 0.7f;
constexpr float kWaitClearance = 0.5f;

constexpr float kMovingSpeed = 0.5f;  // m/s

Vector2 SizeInMetres(const Vehicle& vehicle) {
    const Rectangle& source = vehicle.GetDefinition().sourceRect;
    return ToMetres({source.width, source.height});
}

}  // namespace

// Until the first scan the clearance is 0.75, for which ChooseThrottle gives a creeping 0.05.
AutoDriver::AutoDriver(CarController& controller)
    : EntityComponent(Key),
      controller_(controller),
      vehicle_(*controller.GetVehicle()),
      clearance_(kStartClearance),
      carLength_(std::clamp(SizeInMetres(vehicle_).x, kShortestCar, kLongestCar)) {
    // The spread is added after the cap, so a car with a value of 4 ends up between 2 and 3.
    vehicle_.SetSpeed(std::min(vehicle_.GetSpeedValue(), kFastestSpeedValue) +
                      RandomSource::Shared().NextFloat(-kSpeedSpread, kSpeedSpread));
    controller_.SetComputerDriven(true);
}

void AutoDriver::InitState(DrivePath& path, float x, float y) {
    // Must be set before SetPath, which looks this point up to find the one after it.
    target_ = {x, y};
    SetPath(&path);
    finished_ = false;
    // With zero here, the whole distance to the first target counts as straying in Think, hence
    // the limit on where the car may start.
    closestDistance_ = 0;
}

// The target stays and is matched by exact value. If the path holds it twice, the first match
// counts: found at index 2, the next point is 3. `finished_` is left as it is; InitState clears
// it.
void AutoDriver::SetPath(DrivePath* path) {
    path_ = path;
    nextIndex_ = 0;
    if (!path) return;
    // From a point that is not on the path, the path's first point comes next.
    if (const auto found = std::ranges::find(path->points, target_); found != path->points.end()) {
        nextIndex_ = static_cast<size_t>(found - path->points.begin()) + 1;
    }
}

// A light applies to headings within 30 degrees of its line's angle less 90: a line at 90 degrees
// stops cars heading for 0. Wrapping makes 350 degrees count as -10. Amber stops a car like red,
// while blinking green does not.
bool AutoDriver::IsAlignedWith(const TrafficLightComponent& light) const {
    const float offset = vehicle_.GetRotation() - light.GetAngle() + MathHelper::kPiOver2;
    return !light.IsGreen() && std::abs(MathHelper::WrapAngle(offset)) < kLightAlignment;
}

ObstacleClass AutoDriver::ClassifyCar(const CarController& car) {
    if (car.IsComputerDriven()) return ObstacleClass::Traffic;
    if (car.GetTemplate().isTrailer) return ObstacleClass::Trailer;
    return car.IsSignalRecent() ? ObstacleClass::Signalling : ObstacleClass::Player;
}

Vector2 AutoDriver::GetSensorOrigin() const {
    return {SizeInMetres(vehicle_).x / 2 - kSensorSetBack, 0};
}

// All rays turn with the steering and share one clearance, which starts at 1 and can only shrink.
// Three run parallel from the middle and the sides; cars that are not long add two that converge
// ahead and two that splay outwards. The obstacle class is not reset, so it means something only
// while the clearance is below 1.
void AutoDriver::CastSensorRays() {
    const Vector2 middle = GetSensorOrigin();
    const Vector2 halfWidth(0, SizeInMetres(vehicle_).y / 2);
    const Vector2 left = middle - halfWidth;
    const Vector2 right = middle + halfWidth;
    const float steering = MathHelper::ToRadians(vehicle_.GetSteering());
    const Vector2 ahead = DirectionOf(steering) * SensorRange;

    clearance_ = 1;
    for (const Vector2 start : {middle, left, right}) CastRay(start, start + ahead);
    if (vehicle_models::IsLong(vehicle_.GetDefinition().modelName)) return;
    CastRay(left, middle + ahead);
    CastRay(right, middle + ahead);
    CastRay(left, left + DirectionOf(steering - kLeftRaySplay) * SensorRange);
    CastRay(right, right + DirectionOf(steering + kRightRaySplay) * SensorRange);
}

void AutoDriver::CastRay(Vector2 localStart, Vector2 localEnd) {
    const Vector2 start = FromB2(vehicle_.GetBody().GetWorldPoint(ToB2(localStart)));
    const Vector2 end = FromB2(vehicle_.GetBody().GetWorldPoint(ToB2(localEnd)));
    float hitFraction = 1;
    const auto onHit = [&](b2Fixture& fixture, Vector2, Vector2, float fraction) {
        const std::optional<ObstacleClass> obstacle = ClassifyRayHit(fixture);
        if (!obstacle) return PhysicsWorld::kIgnoreFixture;
        obstacleClass_ = *obstacle;
        // Returning the fraction clips the ray there. Box2D reports fixtures in no fixed order,
        // but after clipping only nearer ones follow, so the last one accepted is the nearest.
        return hitFraction = fraction;
    };
    // No ray needs to look farther than the nearest hit so far.
    PhysicsWorldComponent::Instance->RayCast(onHit, start, Vector2::Lerp(start, end, clearance_));
    // The ray was already shortened to the old clearance, so the shares multiply: after a hit at
    // 0.5, one halfway along the next ray gives 0.25.
    clearance_ *= hitFraction;
}

std::optional<ObstacleClass> AutoDriver::ClassifyRayHit(const b2Fixture& fixture) const {
    const Entity* entity = GetBodyEntity(fixture);
    if (!entity || fixture.GetBody() == &vehicle_.GetBody()) return std::nullopt;
    if (const auto* car = entity->Get<CarController>()) {
        // A car that nobody drives yields no class, so the ray passes through it.
        if (car->IsControlled() || car->IsComputerDriven()) return ClassifyCar(*car);
    } else if (const auto* light = entity->Get<TrafficLightComponent>(); light && IsAlignedWith(*light)) {
        return ObstacleClass::RedLight;
    }
    return std::nullopt;
}

void AutoDriver::UpdateSensorCone(b2Body& sensorBody) {
    const Vector2 origin = FromB2(vehicle_.GetBody().GetWorldPoint(ToB2(GetSensorOrigin())));
    const float heading = vehicle_.GetRotation() + MathHelper::ToRadians(vehicle_.GetSteering()) +
                          TrafficSensing::ConeBiasAngle;
    sensor_.Begin(sensorBody, controller_, origin, heading);
}

void AutoDriver::OnSensorBody(const b2Body& body) {
    const Entity* entity = GetBodyEntity(body);
    // A body can touch the fan with several fixtures and so be named repeatedly; it is measured
    // once.
    if (!entity || !sensor_.MarkSeen(body)) return;
    if (const auto* car = entity->Get<CarController>()) {
        // The class changes only with a new nearest obstacle, so it matches the distance that
        // Think reads.
        if (sensor_.MeasureObstacle(body, car->GetVehicle()->GetOutline()))
            obstacleClass_ = ClassifyCar(*car);
    } else if (const auto* light = entity->Get<TrafficLightComponent>(); light && IsAlignedWith(*light)) {
        if (sensor_.MeasureObstacle(body, entity->Get<StopLineBodyComponent>()->GetVertices())) {
            obstacleClass_ = ObstacleClass::RedLight;
        }
    }
}

void AutoDriver::Think() {
    if (TrafficSensing::DebugSensorFan) {
        const float freeDistance = sensor_.GetNearestDistance() - kConeBlockedDistance;
        // 1 m or less gives 0, 5.6 m or more gives 1, and 3.3 m gives 0.5.
        clearance_ = std::clamp(freeDistance / (kConeClearDistance - kConeBlockedDistance), 0.0f, 1.0f);
    }
    controller_.SetThrottle(ChooseThrottle());
    const float speed = controller_.GetForwardSpeed();
    if (speed > kMovingSpeed) hasMoved_ = true;

    Steer();
    AdvancePath();

    // How far the car has moved away again since its closest approach. AdvancePath must run first,
    // as it updates that distance and may change the target.
    const float strayed = GetDistanceToTarget() - closestDistance_;
    if (speed < 0 && strayed > carLength_) controller_.SetThrottle(0);
    // A car 4 m long gives up once it is more than 8 m farther off than it had been.
    if (speed > 0 && strayed > 2 * carLength_) finished_ = true;
}

// A clearance of 0.9 gives 0.2, 0.6 gives 0, and 0.2 gives -0.3, or 0 if the player is in the way.
// Full throttle needs a completely free range.
float AutoDriver::ChooseThrottle() {
    if (clearance_ >= 1) return 1;
    if (clearance_ >= kCreepClearance) return clearance_ - kCreepClearance;
    if (clearance_ >= kWaitClearance) return 0;
    if (obstacleClass_ != ObstacleClass::Player) return clearance_ - kWaitClearance;
    // One hoot per stop: the flag is set again only once the car exceeds 0.5 m/s.
    if (hasMoved_) controller_.PlayHorn();
    hasMoved_ = false;
    return 0;
}

void AutoDriver::Steer() {
    if (finished_) return controller_.SetSteering(0);
    const float bearing = AngleOf(target_ - vehicle_.GetPosition()) - vehicle_.GetRotation();
    float angle = std::clamp(MathHelper::WrapAngle(bearing), -kFullLock, kFullLock);
    // In reverse the wheels turn the other way, at half strength, to swing the nose towards the
    // target. A bearing at full lock gives 1 forwards but -0.5 backwards.
    if (vehicle_.GetForwardSpeed() < 0) angle *= -kReverseSteeringShare;
    controller_.SetSteering(angle / kFullLock);
}

void AutoDriver::AdvancePath() {
    closestDistance_ = std::min(closestDistance_, GetDistanceToTarget());
    // A point is passed when it is both near and behind the car. The loop lets several close
    // points go by in one step.
    while (GetDistanceToTarget() < kTargetReach && vehicle_.IsPointBehind(target_)) {
        if (!path_ || nextIndex_ >= path_->points.size()) {
            finished_ = true;
            return;
        }
        target_ = path_->points[nextIndex_++];
        // Starts afresh, since the small distance to the old target would make the new one look
        // strayed from.
        closestDistance_ = GetDistanceToTarget();
    }
}

float AutoDriver::GetDistanceToTarget() const {
    return Vector2::Distance(target_, vehicle_.GetPosition());
}

}  // namespace game
