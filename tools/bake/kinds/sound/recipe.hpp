#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bake/core/source_error.hpp"
#include "bake/kinds/sound/tone.hpp"

namespace bake {

/// Times are seconds.
struct Note {
    double start = 0;
    double length = 0;
    int pitch = 0;
    double gain = 1;
};

/// The notes that one instrument plays. Every instrument is equally loud at a gain of 1.
struct Track {
    std::vector<Tone> instrument;
    std::vector<Note> notes;
    /// -1 is left, 1 is right.
    double pan = 0;
    /// How much of the track goes into the hall.
    double reverb = 0;
};

/// Everything needed to make one effect or one piece of music.
struct Recipe {
    enum class Kind { Effect, Loop, Music };

    Kind kind = Kind::Effect;
    std::string name;
    /// Where the file goes, relative to the bundle: the game's sound folder when the bundle is empty.
    std::string bundle;
    std::string folder;
    std::vector<Track> tracks;
    /// A loop's length in seconds. Other sounds last until they have died away.
    double length = 0;
    /// Decibels above the usual loudness of its kind.
    double level = 0;
    /// Changes whenever the sources of this sound do.
    std::uint64_t key = 0;
    SourceLocation where;
};

/// How long an effect's loudness is measured over, and a piece of music's, in seconds.
inline constexpr double kEffectLoudnessWindow = 0.2;
inline constexpr double kMusicLoudnessWindow = 20;

/// Plays the recipe: in stereo for music, else in mono. The result never clips.
Audio Perform(const Recipe& recipe);

}  // namespace bake
