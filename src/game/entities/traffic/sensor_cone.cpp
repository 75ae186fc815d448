/*
 * Finds the nearest obstacle in a driver's fan by scoring points on the outlines of the bodies
 * that touch it. A scan starts with Begin, takes each body through MarkSeen and MeasureObstacle,
 * and ends with Release. One best score, the least weighted squared distance, carries over from
 * body to body.
 */
#include "game/entities/traffic/sensor_cone.hpp"

#include <algorithm>
#include <cmath>

#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/physics/body_owner.hpp"

namespace game {
namespace {

/// Metres between the points tried along an edge.
constexpr float kSampleSpacing = 2;
/// The share of the half angle within which distances count as they are.
constexpr float kFullWeightShare = 0.5f;

}  // namespace

void SensorCone::Begin(b2Body& sensorBody, CarController& car, Vector2 origin, float heading) {
    sensorBody_ = &sensorBody;
    SetSensorOwner(sensorBody, &car);
    sensorBody.SetTransform(ToB2(origin), heading);
    origin_ = origin;
    heading_ = heading;
    bestScore_ = kNothingSeen;
    // Listing the car's own body as seen makes MarkSeen refuse it.
    seenBodies_.assign({&car.GetVehicle()->GetBody()});
}

void SensorCone::Release() {
    // Without a body this does nothing, so it may be called again on disposal.
    if (sensorBody_) SetSensorOwner(*sensorBody_, nullptr);
    sensorBody_ = nullptr;
}

bool SensorCone::MarkSeen(const b2Body& body) {
    if (std::ranges::find(seenBodies_, &body) != seenBodies_.end()) return false;
    seenBodies_.push_back(&body);
    return true;
}

bool SensorCone::MeasureObstacle(const b2Body& body, std::span<const Vector2> outline) {
    if (outline.empty()) return false;
    outlinePoints_.clear();
    for (const Vector2& point : outline) outlinePoints_.push_back(FromB2(body.GetWorldPoint(ToB2(point))));

    const auto distanceOf = [this](Vector2 point) { return Vector2::DistanceSquared(point, origin_); };
    const size_t count = outlinePoints_.size();
    const size_t nearest = std::ranges::min_element(outlinePoints_, {}, distanceOf) - outlinePoints_.begin();

    const float scoreBefore = bestScore_;
    ScorePoint(outlinePoints_[nearest]);
    // Indices wrap around the outline: for corner 0 of 4 the neighbours are 3 and 1.
    for (const size_t neighbour : {(nearest + count - 1) % count, (nearest + 1) % count}) {
        ScorePoint(outlinePoints_[neighbour]);
        ScoreEdge(outlinePoints_[nearest], outlinePoints_[neighbour]);
    }
    return bestScore_ < scoreBefore;
}

void SensorCone::ScoreEdge(Vector2 from, Vector2 to) {
    const float length = Vector2::Distance(from, to);
    if (length <= kSampleSpacing) return;
    // An edge of 5 m gets 3 stretches, hence points at one and two thirds; the caller scores its
    // ends.
    const int stretches = static_cast<int>(length / kSampleSpacing) + 1;
    for (int i = 1; i < stretches; ++i)
        ScorePoint(Vector2::Lerp(from, to, static_cast<float>(i) / stretches));
}

void SensorCone::ScorePoint(Vector2 point) {
    const Vector2 offset = point - origin_;
    const float offAxis =
        std::abs(MathHelper::WrapAngle(AngleOf(offset) - heading_)) / TrafficSensing::ConeHalfAngle;
    if (offAxis >= 1) return;
    // Up to half the half angle the weight is 1. At three quarters it is 0.75, so 3 m scores 9 /
    // 0.75 = 12, or about 3.5 m. It stays above 0.5, so the division is sound.
    const float weight = std::min(1.0f, 1 + kFullWeightShare - offAxis);
    bestScore_ = std::min(bestScore_, offset.LengthSquared() / weight);
}

// Gives the fan's radius when nothing was scored.
float SensorCone::GetNearestDistance() const {
    return std::sqrt(bestScore_);
}

}  // namespace game
