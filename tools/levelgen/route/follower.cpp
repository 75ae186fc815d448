#include "levelgen/route/follower.hpp"

#include <algorithm>
#include <cmath>

namespace levelgen {
namespace {

constexpr double kFullLock = Radians(45);
/// The wheel is turned before the car moves off.
constexpr int kStepsAtRest = 10;
constexpr double kCreepSpeed = 9;
constexpr double kStandingSpeed = 0.5;
constexpr double kArrivalTolerance = 0.15;  ///< waypoints
constexpr double kTrailerReverseShare = 0.7;
constexpr double kReachPerWheelbase = 0.3;
constexpr double kReachPerTopSpeed = 0.13;
/// Reverse gear reaches this share of a car's top speed.
constexpr double kReverseGearing = 0.5;
/// The tyres slip sideways by this angle for each unit a second of speed times curvature.
constexpr double kSlipSeconds = 0.025;
/// A stage is done as soon as the car stands within its target, so one that is not done by then never is.
constexpr int kStepsBeforeRetake = 60;
constexpr int kMostRetakes = 3;
/// In car lengths: far enough to set the car straight again. A target is entered along its length, so there
/// is room for that much.
constexpr double kRetakeLength = 1.5;
/// Of the speeds, each time that the end of a stage is taken again.
constexpr double kRetakePace = 0.6;

/// A straight way of `length` units that ends where `stroke` does, driven the same way.
Stroke StraightInto(const Stroke& stroke, double length) {
    Stroke straight{.rig = stroke.rig, .direction = stroke.direction, .endsStage = stroke.endsStage};
    const Waypoint& end = stroke.waypoints.back();
    const auto count = static_cast<std::size_t>(std::ceil(length / kWaypointSpacing));
    for (std::size_t i = count + 1; i-- > 0;) {
        const double before = static_cast<double>(i) * kWaypointSpacing;
        straight.waypoints.push_back(
            {stroke.rig.Roll(end.state, 0, -stroke.direction * before), 0, end.stage});
    }
    return straight;
}

/// The same way driven the other way round.
Stroke Reversed(const Stroke& stroke) {
    Stroke back{.rig = stroke.rig, .direction = -stroke.direction};
    back.waypoints.assign(stroke.waypoints.rbegin(), stroke.waypoints.rend());
    return back;
}

}  // namespace

Follower::Follower(const Layout& layout, Course course, const Pace& pace, const VehicleModel* car)
    : layout_(layout), course_(std::move(course)), pace_(pace), car_(car) {
    BeginStroke(0);
}

void Follower::BeginStroke(std::size_t index) {
    stroke_ = index;
    rig_ = GetStroke().rig;
    if (car_) rig_.car = car_;
    PlanSpeeds();
    law_.emplace(GetStroke(), rig_,
                 std::max(kReachPerWheelbase * rig_.car->GetWheelbase(),
                          kReachPerTopSpeed * std::ranges::max(speeds_)));
    lookout_.emplace(layout_, GetStroke());
    nearest_ = 0;
    stepsToWait_ = kStepsAtRest;
    stepsStuck_ = 0;
}

void Follower::Retake() {
    ++retakes_;
    pace_.topSpeed *= kRetakePace;
    pace_.reverseSpeed *= kRetakePace;
    pace_.cornering *= kRetakePace * kRetakePace;

    Stroke in = StraightInto(GetStroke(), kRetakeLength * rig_.car->size.x);
    Stroke out = Reversed(in);
    const auto next = course_.begin() + static_cast<std::ptrdiff_t>(stroke_ + 1);
    course_.insert(course_.insert(next, std::move(in)), std::move(out));
    BeginStroke(stroke_ + 1);
}

void Follower::PlanSpeeds() {
    const Stroke& stroke = GetStroke();
    const double top = stroke.direction > 0 ? pace_.topSpeed
                                            : pace_.reverseSpeed * (rig_.trailer ? kTrailerReverseShare : 1);
    speeds_.assign(stroke.waypoints.size(), top);
    for (std::size_t i = speeds_.size(); i-- > 0;) {
        const double curvature = std::abs(stroke.waypoints[i].curvature);
        if (curvature > 0) speeds_[i] = std::min(speeds_[i], std::sqrt(pace_.cornering / curvature));
        if (i + 1 == speeds_.size()) continue;
        speeds_[i] = std::min(
            speeds_[i], std::sqrt(speeds_[i + 1] * speeds_[i + 1] + 2 * pace_.braking * kWaypointSpacing));
    }
}

void Follower::Locate(const RigState& state) {
    const Stroke& stroke = GetStroke();
    const auto beyond = [&](std::size_t index) {
        return stroke.direction * stroke.waypoints[index].state.axle.ToLocal(state.axle.at).x /
               kWaypointSpacing;
    };
    while (nearest_ + 1 < stroke.waypoints.size() && beyond(nearest_) > 0.5) ++nearest_;
    progress_ = static_cast<double>(nearest_) + beyond(nearest_);
}

double Follower::Steer(const RigState& state, double speed) const {
    const Stroke& stroke = GetStroke();
    const Waypoint& near = stroke.waypoints[nearest_];
    const double beyond = std::clamp(progress_ - static_cast<double>(nearest_), -1.0, 1.0);
    const RigState wanted =
        stroke.rig.Roll(near.state, near.curvature, stroke.direction * beyond * kWaypointSpacing);

    const double ahead =
        std::clamp(progress_ + std::abs(speed) * pace_.steeringLag / kWaypointSpacing, 0.0, GetEnd());
    const double planned = stroke.waypoints[static_cast<std::size_t>(ahead)].curvature;
    const double slip = kSlipSeconds * std::abs(speed) * stroke.direction * near.curvature;
    const double curvature =
        planned + law_->GetCorrection(nearest_, wanted.axle.ToLocal(state.axle.at).y,
                                      WrapAngle(state.axle.heading - wanted.axle.heading - slip),
                                      rig_.trailer ? state.GetBend() - wanted.GetBend() : 0);
    return std::clamp(std::atan(curvature * rig_.car->GetWheelbase()) / kFullLock, -1.0, 1.0);
}

double Follower::ChooseSpeed(const Sighting& sighting) const {
    const double left =
        std::min(GetEnd(), lookout_->FindHalt(progress_, sighting.road).value_or(GetEnd())) - progress_;
    if (stepsToWait_ > 0 || left < kArrivalTolerance) return 0;
    return std::min(
        speeds_[nearest_],
        std::max(kCreepSpeed, std::sqrt(2 * pace_.braking * (left - kArrivalTolerance) * kWaypointSpacing)));
}

Controls Follower::Drive(const Sighting& sighting) {
    // A stage ends whenever the car stands in its target, which may be before the last bit of shunting. The
    // same vehicle still drives that bit, since the next stage was planned from its end; another vehicle
    // starts on the next stage at once.
    const auto isDone = [&](std::size_t stroke) {
        return course_[stroke].waypoints.back().stage < sighting.stagesDone;
    };
    while (isDone(stroke_)) {
        if (stroke_ + 1 == course_.size()) return {};
        std::size_t next = stroke_ + 1;
        while (next + 1 < course_.size() && isDone(next)) ++next;
        const Rig& nextRig = course_[next].rig;
        if (nextRig.car == GetStroke().rig.car && nextRig.trailer == GetStroke().rig.trailer) break;
        BeginStroke(stroke_ + 1);
    }
    const RigState state{sighting.car.Moved(rig_.car->rearAxle),
                         sighting.trailerHeading.value_or(sighting.car.heading)};
    Locate(state);
    const bool standsAtEnd =
        GetEnd() - progress_ < kArrivalTolerance && std::abs(sighting.speed) < kStandingSpeed;
    if (standsAtEnd && (!GetStroke().endsStage || isDone(stroke_))) {
        BeginStroke(stroke_ + 1);
        Locate(state);
    } else if (standsAtEnd && !rig_.trailer && retakes_ < kMostRetakes &&
               ++stepsStuck_ > kStepsBeforeRetake) {
        Retake();
        Locate(state);
    }
    const double gearing = GetStroke().direction > 0 ? 1 : -kReverseGearing;
    const double throttle = ChooseSpeed(sighting) / (gearing * rig_.car->topSpeed);
    stepsToWait_ = std::max(0, stepsToWait_ - 1);
    return {Steer(state, sighting.speed), std::clamp(throttle, -1.0, 1.0)};
}

}  // namespace levelgen
