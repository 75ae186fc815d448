#pragma once

#include <string>

#include "levelgen/map/map.hpp"

namespace levelgen {

/// Builds a map from its source text; docs/levels.md lists the statements.
/// The file's name is `<setting>_<place>.map`. The map points into `scenery`, which must outlive it.
Map ReadMap(const std::string& text, const std::filesystem::path& file, const Scenery& scenery);

}  // namespace levelgen
