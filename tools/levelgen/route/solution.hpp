#pragma once

// The stored form of a level's solution: the steering and distances that the planner found.

#include <map>
#include <string>
#include <vector>

#include "levelgen/route/rig.hpp"
#include "levelgen/source/statement.hpp"

namespace levelgen {

/// Rolling with the wheel held still.
struct Move {
    double steering = 0;  ///< degrees
    double distance = 0;  ///< negative in reverse
};

struct Drive {
    RigState start;
    std::vector<Move> moves;
};

/// A leg is planned from both ends, and the two halves meet within a few units.
struct LegPlan {
    Drive outward;  ///< from the start
    Drive inward;   ///< from the goal, played backwards
};

/// A plan for each leg of a layout; a race's plan from its second starting place comes last.
using Solution = std::vector<LegPlan>;

/// The state as it will be read back, so that a plan made from it replays exactly.
RigState RoundForStorage(const RigState& state);

std::string FormatSolutions(const std::map<int, Solution>& solutions);
std::map<int, Solution> ReadSolutions(const std::vector<Statement>& statements);

}  // namespace levelgen
