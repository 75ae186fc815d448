#pragma once

#include <filesystem>
#include <vector>

#include "bake/kinds/sound/recipe.hpp"

namespace bake {

/// The recipe of every effect, loop and song in `<sourceDir>/sound`. Throws a `SourceError` at the first
/// mistake.
std::vector<Recipe> ReadRecipes(const std::filesystem::path& sourceDir);

}  // namespace bake
