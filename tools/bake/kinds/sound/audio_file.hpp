#pragma once

#include <filesystem>
#include <string>

#include "bake/kinds/sound/recipe.hpp"

namespace bake {

/// The folder of the songs in the content root. The game names a song by its path from there,
/// "music/music_1".
inline constexpr const char* kMusicFolder = "music";

/// Where the game looks for the sound, relative to the bundle.
std::string GetBundlePath(const Recipe& recipe);

/// Writes Vorbis for a path that ends in `.ogg`, else 16-bit WAV. The same audio always gives the same bytes.
void WriteAudio(const Audio& audio, const std::filesystem::path& path);
Audio ReadAudio(const std::filesystem::path& path);

}  // namespace bake
