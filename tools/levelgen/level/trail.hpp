#pragma once

#include <string>
#include <vector>

#include "levelgen/route/course.hpp"

namespace levelgen {

/// What is laid along a level's solution. Since the solution passes over every pickup, a perfect run exists.
struct Trail {
    struct Pickup {
        std::string name;
        Vec at;
    };
    struct Guide {
        Pose pose;
        int stage = 0;
    };

    std::vector<Pickup> pickups;
    std::vector<Guide> guides;
};

/// Throws a `SourceError` when the course has no room for the coins that the recipe asks for.
Trail LayTrail(const Layout& layout, const Course& course);

}  // namespace levelgen
