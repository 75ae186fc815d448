#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levelgen/level/recipe.hpp"
#include "levelgen/map/map.hpp"
#include "levelgen/route/rig.hpp"

namespace levelgen {

struct PlacedVehicle {
    const VehicleModel* model = nullptr;
    Pose pose;
    std::string name;  ///< empty unless a trigger refers to it
    bool visible = true;

    Box GetBox() const { return {pose, model->size}; }
};

/// One thing that a level asks for, and what happens when it is done.
struct Stage {
    enum class Kind {
        Park,        ///< the car stands in the area
        Drop,        ///< the trailer stands in the area, and is left there
        Hitch,       ///< the car stands in the area, and takes the trailer behind it
        Gate,        ///< the car stands in the area, and a gate opens
        Checkpoint,  ///< the car drives through the area
    };

    Kind kind = Kind::Park;
    std::string text;
    Box area;  ///< heading the way the vehicle must face
    Rig rig;
    std::string subject;    ///< the gate to open, or the placed trailer to take or to leave
    std::string nextCar;    ///< the placed car that the player changes to afterwards
    std::string nextModel;  ///< the template that the car turns into afterwards
    std::string origin;     ///< the recipe's line and statement, for messages
};

/// One drive from a known state to the next, for the planner.
struct Leg {
    Rig rig;
    std::optional<RigState> start;  ///< unset: where the leg before it ended
    std::vector<RigState> goals;    ///< any will do
    std::vector<Points> obstacles;  ///< beyond the map's own
    int stage = 0;                  ///< the stage it works towards
    bool stops = true;              ///< otherwise the car rolls on forwards into the next leg
};

/// Where everything is in one level, in its map's coordinates.
struct Layout {
    int number = 0;
    const Map* map = nullptr;
    bake::SourceLocation source;
    bool night = false;
    bool lights = false;
    double trafficSeconds = 0;  ///< between two cars on a lane; zero for no traffic
    int coins = 0;
    std::vector<std::string> bonuses;  ///< pickups that are not counted

    std::vector<PlacedVehicle> vehicles;  ///< the player's first; in a race, both starting cars
    const VehicleModel* towedAtStart = nullptr;
    std::vector<PlacedProp> obstacles;
    std::vector<Stage> stages;
    std::vector<Leg> legs;
    std::optional<Leg> secondStart;  ///< a race's first leg from its other starting place
    /// Targets that the on-screen controls partly cover, as the level starts or once the car stands in them:
    /// the wheel, the lever and the buttons at their own sides, the bar, or the caption.
    std::vector<std::string> hiddenTargets;
    /// Targets that only the controls of another scheme cover then, or mirrored ones. `levelgen report` and
    /// `levelgen solve` list them, with the targets that those or the bar cover on the way, but they do not
    /// fail the build.
    std::vector<std::string> coveredTargets;

    bool IsRace() const { return number > kCareerLevelCount; }
};

/// The solid bar of a closed gate.
Box GetGateBar(const Closure& gate);

/// Works a recipe out on its map; docs/levels.md lists the statements.
Layout LayOut(const Recipe& recipe, const Map& map, const Scenery& scenery, const Fleet& fleet);

}  // namespace levelgen
