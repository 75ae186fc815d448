#pragma once

#include <vector>

#include "levelgen/level/layout.hpp"
#include "levelgen/route/solution.hpp"

namespace levelgen {

/// Waypoints are about this far apart. Plans are integrated in steps of the same length.
inline constexpr double kWaypointSpacing = 4;

struct Waypoint {
    RigState state;
    double curvature = 0;  ///< of the way on from here
    int stage = 0;         ///< the stage that is being worked towards
};

/// A stretch driven in one direction, from a standstill to a standstill.
struct Stroke {
    Rig rig;
    int direction = 1;  ///< -1 in reverse
    std::vector<Waypoint> waypoints;
    bool endsStage = false;

    double GetLength() const { return static_cast<double>(waypoints.size() - 1) * kWaypointSpacing; }
};

/// A level's solution as a line to follow.
using Course = std::vector<Stroke>;

/// Throws a `SourceError` when the solution does not belong to the layout as it is now.
Course TraceCourse(const Layout& layout, const Solution& solution, bool fromSecondStart = false);

double MeasureLength(const Course& course);

}  // namespace levelgen
