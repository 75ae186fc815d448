/*
 * Walks along a course to collect its length, reversing, traffic and tight gaps, and weighs them
 * into one score. Reversing and narrow gaps add to the score on the way; terms that depend on
 * totals or minima follow once the stages' targets have been measured too.
 */
#include "levelgen/route/difficulty.hpp"

#include <algorithm>

#include "levelgen/route/clearance.hpp"

namespace levelgen {
namespace {

/// Gaps and rooms from this size on add nothing.
constexpr double kEasyGap = 24;
constexpr double kEasyRoom = 40;
constexpr double kLaneHalfWidth = 45;

// What makes one point of the score.
constexpr double kLengthPerPoint = 700;
constexpr double kReversedPerPoint = 260;
constexpr double kNarrowLengthPerPoint = 130;
constexpr double kReversalsPerPoint = 2;
constexpr double kRoomPerPoint = 12;
constexpr double kTrailerReverseFactor = 2.5;
constexpr double kTrafficPoints = 1.5;

}  // namespace

Difficulty MeasureDifficulty(const Layout& layout, const Course& course) {
    Difficulty result{.length = MeasureLength(course), .leastClearance = kEasyGap, .leastRoom = kEasyRoom};
    std::optional<Clearance> clearance;
    int measuredStage = -1;
    int direction = 1;
    for (const Stroke& stroke : course) {
        // `direction` starts at 1, so a course that sets off in reverse already counts one
        // reversal.
        if (std::exchange(direction, stroke.direction) != stroke.direction) ++result.reversals;
        if (direction < 0) {
            result.reversed += stroke.GetLength();
            // With a trailer, 104 units in reverse make a point; without one it takes 260.
            result.score +=
                stroke.GetLength() * (stroke.rig.trailer ? kTrailerReverseFactor : 1) / kReversedPerPoint;
        }
        for (const Waypoint& waypoint : stroke.waypoints) {
            if (std::exchange(measuredStage, waypoint.stage) != waypoint.stage) {
                // Kept until the stage changes. The first leg of a stage supplies rig and
                // obstacles, so `layout.legs` must contain every stage that the course names.
                clearance.emplace(*layout.map, *std::ranges::find(layout.legs, waypoint.stage, &Leg::stage));
            }
            if (layout.trafficSeconds > 0 &&
                layout.map->GetDistanceToLanes(waypoint.state.axle.at) < kLaneHalfWidth) {
                result.inTraffic += kWaypointSpacing;
            }
            const double gap = clearance->Measure(waypoint.state, kEasyGap);
            result.leastClearance = std::min(result.leastClearance, gap);
            // The gap is at most kEasyGap, so this never subtracts. At a gap of 12 the weight is a
            // half, and a point takes 260 units.
            result.score += (1 - gap / kEasyGap) * kWaypointSpacing / kNarrowLengthPerPoint;
        }
    }
    for (const Stage& stage : layout.stages) {
        // A drop leaves the trailer in the target, so its width counts there instead of the car's.
        const VehicleModel& parked = stage.kind == Stage::Kind::Drop ? *stage.rig.trailer : *stage.rig.car;
        result.leastRoom = std::min(result.leastRoom, stage.area.size.y - parked.size.y);
    }
    // A least room of 16 adds (40 - 16) / 12 = 2 points, while traffic adds the same however long
    // it lasts.
    result.score += result.length / kLengthPerPoint + result.reversals / kReversalsPerPoint +
                    (kEasyRoom - result.leastRoom) / kRoomPerPoint +
                    (result.inTraffic > 0 ? kTrafficPoints : 0);
    return result;
}

}  // namespace levelgen
