/*
 * Builds a song from its path, opening the file just long enough to take its duration.
 */
#include "framework/audio/song.hpp"

#include <utility>

#include "framework/audio/sound_file.hpp"

namespace framework {

Song::Song(std::filesystem::path file) : file_(std::move(file)), duration_(SoundFile(file_).GetDuration()) {}

std::shared_ptr<Song> Song::FromFile(const std::filesystem::path& file) {
    return std::make_shared<Song>(file);
}

}  // namespace framework
