#pragma once

#include <string>

#include "game/core/level/level_format.hpp"

namespace game {

/// A vehicle that the player has just parked, as its template describes it.
struct ContactInfo {
    std::string name;
    bool marker = false;  ///< it is a trailer
    VehicleClass group{};
    VehicleColor category{};
};

}  // namespace game
