#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/level/object_template.hpp"
#include "levelgen/level/workshop.hpp"
#include "levelgen/route/follower.hpp"

namespace testdrive {

struct DriveOptions {
    levelgen::Pace pace;
    std::string car;  ///< a template to drive in place of the level's own
    bool fromSecondStart = false;
};

struct DriveResult {
    bool finished = false;
    int stagesDone = 0;
    int pickupsMissed = 0;
    double leastClearance = 0;          ///< zero when the car touched something
    std::vector<levelgen::Pose> track;  ///< of the car's middle at every step, in the map's coordinates

    bool IsPerfect() const { return finished && pickupsMissed == 0 && leastClearance > 0; }
    double GetSeconds() const;
};

/// Lets the follower drive levels with the game's own vehicle physics, but with no scene and no traffic. It
/// takes milliseconds and any number of threads, and tells how close the car came to things.
class ProvingGround {
public:
    explicit ProvingGround(const levelgen::Workshop& workshop);

    DriveResult Drive(const levelgen::Layout& layout, const DriveOptions& options = {}) const;

private:
    const levelgen::Workshop& workshop_;
    std::map<std::string, game::ObjectTemplate> templates_;
};

}  // namespace testdrive
