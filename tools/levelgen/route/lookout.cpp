/*
 * Finds where along a stroke the rig should halt for red lights and traffic. The constructor works
 * out once which ground the rig covers at each waypoint, which lanes it touches and where it meets
 * stop lines. FindHalt then checks the current lights and cars against this and returns the
 * earliest halt, or nothing when the way is clear. Places are counted in waypoints, like the
 * progress passed in, and a halt may lie behind that progress, which means stopping at once.
 */
#include "levelgen/route/lookout.hpp"

#include <algorithm>

namespace levelgen {
namespace {

/// The strip that traffic sweeps along a lane, with some to spare.
constexpr double kLaneWidth = 66;
constexpr double kStopLineDepth = 24;
constexpr double kSameLight = 20;

// In waypoints.
constexpr double kHaltShort = 3;
constexpr std::size_t kFollowingGap = 11;
constexpr std::size_t kSightAhead = 22;
constexpr std::size_t kCrossingLength = 60;

constexpr double kTrafficMargin = 7;
constexpr double kStandingMargin = 3;
constexpr double kStandingSpeed = 6;
/// A car that is moving at all may soon be going this fast.
constexpr double kTrafficTopSpeed = 180;
constexpr double kReactionSeconds = 0.45;
constexpr double kGapSeconds = 1.1;
constexpr double kCrossingSpeed = 65;

/// The ground that a car covers in its next `distance` units.
Box Swept(const TrafficCar& car, double distance) {
    // Moving the centre by half the distance keeps the rear edge in place: a box 40 long with 30
    // to go becomes 70 long and reaches 30 further ahead. A negative distance stretches it
    // backwards.
    return Box{car.box.pose.Moved(distance / 2), car.box.size + Vec{std::abs(distance), 0}}.Grown(
        kTrafficMargin);
}

}  // namespace

Lookout::Lookout(const Layout& layout, const Stroke& stroke)
    : stroke_(stroke), lanesEntered_(stroke.waypoints.size()) {
    for (const Waypoint& waypoint : stroke.waypoints) bodies_.push_back(stroke.rig.GetBoxes(waypoint.state));

    for (std::size_t lane = 0; layout.trafficSeconds > 0 && lane < layout.map->lanes.size(); ++lane) {
        const Points& line = layout.map->lanes[lane].line;
        for (std::size_t k = 1; k < line.size(); ++k) {
            const Vec along = line[k] - line[k - 1];
            const Box strip{{line[k - 1] + along * 0.5, AngleOf(along)}, {Length(along), kLaneWidth}};
            // Each lane takes one bit of an unsigned, which has room for 32 lanes where it is 32
            // bits wide.
            for (std::size_t i = 0; i < bodies_.size(); ++i)
                lanesEntered_[i] |= Touches(i, strip) ? 1U << lane : 0;
        }
    }
    for (std::size_t i = 1; layout.lights && i < bodies_.size(); ++i) {
        for (const TrafficLight& light : layout.map->lights) {
            const Box line{light.stopLine.pose, {kStopLineDepth, light.stopLine.width + kStopLineDepth}};
            // `direction` turns the heading into the way of travel, so reversing counts too.
            // Crossing at a right angle passes this test, but coming from the opposite side does
            // not.
            const bool facing =
                stroke.direction * std::cos(bodies_[i][0].pose.heading - line.pose.heading) > -0.2;
            // Only the waypoint where the body first meets the line is noted, so a stroke that
            // begins on a line has no crossing there. Crossings end up in the order of the way.
            if (facing && bodies_[i][0].Overlaps(line) && !bodies_[i - 1][0].Overlaps(line))
                crossings_.push_back({i, line.pose.at});
        }
    }
}

bool Lookout::Touches(std::size_t waypoint, const Box& box) const {
    return std::ranges::any_of(bodies_[waypoint], [&](const Box& body) { return body.Overlaps(box); });
}

/// Traffic brakes for the player, so a car that comes up from behind needs no thought.
bool Lookout::IsFollowing(std::size_t waypoint, const TrafficCar& other) const {
    const Pose& own = bodies_[waypoint][0].pose;
    // Seen from the other car: this rig has to be more than that car's length ahead of it and
    // roughly in its lane.
    const Vec seen = other.box.pose.ToLocal(own.at);
    return stroke_.direction > 0 && std::cos(own.heading - other.box.pose.heading) > 0.7 &&
           seen.x > other.box.size.x && std::abs(seen.y) < kLaneWidth * 0.6;
}

std::optional<double> Lookout::FindRedLight(double progress, const RoadView& road) const {
    for (const LightCrossing& crossing : crossings_) {
        const auto line = static_cast<double>(crossing.waypoint);
        const bool closed = std::ranges::any_of(
            road.closedLights, [&](Vec light) { return Length(light - crossing.light) < kSameLight; });
        // For a crossing at 40 the halt is 37. From 39 on it is too late to stop, and the light is
        // ignored.
        if (closed && progress < line - kHaltShort / 3) return line - kHaltShort;
    }
    return std::nullopt;
}

std::optional<double> Lookout::FindCarInTheWay(std::size_t here, const TrafficCar& other) const {
    // A car that stands is most likely waiting for this one, so it is passed closely.
    const Box body = std::abs(other.speed) < kStandingSpeed ? other.box.Grown(kStandingMargin)
                                                            : Swept(other, other.speed * kReactionSeconds);
    for (std::size_t i = here + 1; i < std::min(here + kSightAhead, bodies_.size()); ++i) {
        // A touch 5 waypoints ahead gives a halt 6 behind `here`. The cast comes first so that the
        // difference can be negative.
        if (Touches(i, body)) return static_cast<double>(i) - kFollowingGap;
    }
    return std::nullopt;
}

/// Where to wait before the next lane that the rig enters, if `other` could get there while it crosses.
std::optional<double> Lookout::FindPlaceToGiveWay(std::size_t here, const TrafficCar& other) const {
    if (other.speed < kStandingSpeed) return std::nullopt;
    // Lanes that the rig already touches are masked out, so it does not stop for them halfway
    // across.
    std::size_t entry = here;
    while (entry < bodies_.size() && (lanesEntered_[entry] & ~lanesEntered_[here]) == 0) ++entry;
    if (entry > here + kSightAhead) return std::nullopt;
    for (std::size_t i = entry; i < std::min(entry + kCrossingLength, bodies_.size()); ++i) {
        // Reaching a waypoint 13 further on takes 52 / 65 = 0.8 seconds, or 1.9 with the gap, in
        // which the other car is taken to cover 342 units.
        const double seconds =
            static_cast<double>(i - here) * kWaypointSpacing / kCrossingSpeed + kGapSeconds;
        if (Touches(i, Swept(other, kTrafficTopSpeed * seconds)))
            return static_cast<double>(entry) - kHaltShort;
    }
    return std::nullopt;
}

std::optional<double> Lookout::FindHalt(double progress, const RoadView& road) const {
    std::optional<double> halt = FindRedLight(progress, road);
    // Progress can be negative before the first waypoint, so it is raised to zero before the cast
    // to an unsigned type.
    const auto here = std::min(static_cast<std::size_t>(std::max(progress, 0.0)), bodies_.size() - 1);
    for (const TrafficCar& other : road.traffic) {
        if (IsFollowing(here, other)) continue;
        for (const auto found : {FindCarInTheWay(here, other), FindPlaceToGiveWay(here, other)}) {
            if (found) halt = std::min(*found, halt.value_or(*found));
        }
    }
    return halt;
}

}  // namespace levelgen
