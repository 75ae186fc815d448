#pragma once

// The text in which tunes and harmonies are written; docs/vehicles_and_sound.md describes it. Pitches are
// semitones, with middle C at 60. A mistake throws `std::invalid_argument`.

#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// "C4", "F#3", "Bb5"
int ParsePitch(std::string_view text);
double ToHertz(int pitch);

struct Chord {
    /// In bars.
    double start = 0;
    /// Semitones above C, and then above the root.
    int root = 0;
    std::vector<int> intervals;
};

struct Harmony {
    std::vector<Chord> chords;
    int bars = 0;

    const Chord& GetChordAt(double bar) const;
};

/// A word for each bar, "C Am7 F,G C", where commas divide a bar evenly.
Harmony ParseHarmony(const std::string& text);

/// What one word of a pattern plays.
struct Beat {
    enum class Kind { Pitch, ChordNote, WholeChord, Hit };

    Kind kind = Kind::Pitch;
    /// The pitch, or which note of the chord, counted upwards from its root at 0.
    int value = 0;
    /// In steps.
    double start = 0;
    double length = 1;
    bool soft = false;

    /// Chords are placed in the octave that begins at the pitch `low`, which keeps their changes smooth.
    std::vector<int> GetPitches(const Chord& chord, int low) const;
};

struct Pattern {
    std::vector<Beat> beats;
    double steps = 0;
};

/// "E5:2 G5 . | c:3 c' 1 3 | x x'". Bar lines must fall on whole bars, unless `stepsPerBar` is 0.
Pattern ParsePattern(const std::string& text, double stepsPerBar);

}  // namespace bake
