#pragma once

#include "levelgen/route/course.hpp"

namespace levelgen {

/// What a level's solution says about how hard it is.
struct Difficulty {
    double length = 0;
    double reversed = 0;        ///< the part of the length driven backwards
    double inTraffic = 0;       ///< the part of it driven on lanes that have traffic
    int reversals = 0;          ///< changes of direction
    double leastClearance = 0;  ///< the narrowest gap to anything solid
    double leastRoom = 0;       ///< what the tightest target is wider than its vehicle
    double score = 0;           ///< all of it in one number: about 1 for the first level and 20 for the last
};

Difficulty MeasureDifficulty(const Layout& layout, const Course& course);

}  // namespace levelgen
