#pragma once

#include <filesystem>
#include <string>

#include "bake/kinds/sound/recipe.hpp"

namespace bake {

/// Where the game looks for the sound, relative to the bundle.
std::string GetBundlePath(const Recipe& recipe);

/// Writes Vorbis for a path that ends in `.ogg`, else 16-bit WAV. The same audio always gives the same bytes.
void WriteAudio(const Audio& audio, const std::filesystem::path& path);
Audio ReadAudio(const std::filesystem::path& path);

}  // namespace bake
