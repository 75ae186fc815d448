#pragma once

#include <filesystem>
#include <vector>

#include "bake/kinds/vehicles/vehicle_design.hpp"

namespace bake {

/// Every vehicle that the files in `<sourceDir>/vehicles` describe. A vehicle's settings are its own
/// attributes, over those of its style, over those of its colour, over the defaults.
std::vector<VehicleDesign> ReadVehicles(const std::filesystem::path& sourceDir);

}  // namespace bake
