#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/kinds/names/name_scanner.hpp"

namespace bake {

/// One message for each region, sound, font or animation that is named and that the baked content root lacks.
/// A family such as "rank_{0}" needs every number that its `NameFamily` declares; one named only by its
/// format needs at least one member, and no gaps between its lowest and highest number.
std::vector<std::string> CheckContentNames(const std::vector<NameUse>& uses,
                                           const std::filesystem::path& contentRoot);

}  // namespace bake
