#pragma once

#include <filesystem>

#include "levelgen/level/workshop.hpp"

namespace levelgen {

/// Saves an overview of each level from `first` to `last`, as its file in the bundle has it and with its
/// solution drawn on it, and contact sheets of them.
void SaveOverviews(const Workshop& workshop, int first, int last, const std::filesystem::path& folder);

/// Paints the maps whose names begin with `prefix` afresh, with the names that recipes use written on them.
void SaveMapPlans(const Workshop& workshop, const std::string& prefix, const std::filesystem::path& folder);

}  // namespace levelgen
