#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "game/core/level/level_format.hpp"
#include "levelgen/geometry/shapes.hpp"

namespace levelgen {

/// What the generator needs to know of an object template. Lengths are measured from the sprite's centre.
struct VehicleModel {
    std::string name;
    std::string image;
    Points outline;
    Vec size;  ///< of the smallest centred box around the outline
    double frontAxle = 0;
    double rearAxle = 0;
    double hitch = 0;
    double topSpeed = 0;  ///< units a second
    bool isTrailer = false;
    std::string vehicleClass;
    std::string colour;

    double GetWheelbase() const { return frontAxle - rearAxle; }
};

/// Every vehicle of the game, by template name.
using Fleet = std::map<std::string, VehicleModel>;

/// Reads the baked object templates below the content root.
Fleet LoadFleet(const std::filesystem::path& contentRoot);

/// Whether a player can own it, and so bring it to a race.
bool IsCatalogueCar(const VehicleModel& model);
const VehicleModel& GetLargestCatalogueCar(const Fleet& fleet);

}  // namespace levelgen
