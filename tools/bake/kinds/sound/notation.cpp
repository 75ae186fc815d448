/*
 * Turns short texts into chords and beats, and beats into pitches. `ParseHarmony` places chords on
 * a time line counted in bars, `ParsePattern` places beats on one counted in steps, and
 * `Beat::GetPitches` joins the two by working out a beat against the chord it is given. Pitches
 * are semitone numbers in which C4 is 60 and A4 is 69; a pitch class is such a number without its
 * octave. Malformed text throws `std::invalid_argument`.
 */
#include "bake/kinds/sound/notation.hpp"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "bake/core/expression.hpp"
#include "bake/core/svg_builder.hpp"
#include "base/strings.hpp"

namespace bake {
namespace {

constexpr int kOctave = 12;
constexpr int kConcertA = 69;
constexpr double kConcertHertz = 440;
// Absorbs rounding when fractions of bars and steps are added and compared.
constexpr double kTolerance = 1e-6;

/// Reads a letter and its sharp or flat off the front of the text.
int TakePitchClass(std::string_view& text) {
    // The letter's place in the string is its distance from C in semitones: C is 0, E 4, F 5 and B
    // 11, with blanks for the black keys.
    const std::size_t letter = text.empty() ? text.npos : std::string_view("C D EF G A B").find(text[0]);
    if (letter == text.npos) throw std::invalid_argument(fmt::format("'{}' is not a note", text));
    text.remove_prefix(1);
    const int shift = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
    if (shift != 0) text.remove_prefix(1);
    // May leave the range 0 to 11, as "Cb" gives -1. That suits `ParsePitch`, where Cb4 becomes
    // 59, and `PlaceAbove` wraps it.
    return static_cast<int>(letter) + shift;
}

Chord ParseChord(std::string_view text, double start) {
    static const std::map<std::string_view, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"m7b5", {0, 3, 6, 10}}, {"6", {0, 4, 7, 9}},  {"sus", {0, 5, 7}}};
    // Takes the root off the front, so only the quality remains to be looked up: "Bbm7" gives root
    // 10 and "m7".
    const int root = TakePitchClass(text);
    const auto quality = kQualities.find(text);
    if (quality == kQualities.end())
        throw std::invalid_argument(fmt::format("'{}' is not a kind of chord", text));
    return {start, root, quality->second};
}

int PlaceAbove(int low, int pitchClass) {
    // Finds the lowest pitch of the class that is not below `low`. The second modulo is needed
    // because C++ keeps the sign: for low 40 and class 0 the first gives -4, the second 8, and the
    // result is 48.
    return low + ((pitchClass - low) % kOctave + kOctave) % kOctave;
}

Beat ParseBeat(std::string_view word) {
    Beat beat;
    // The mark for soft comes off first, so that it can follow any kind of beat, as in "3'" or
    // "A4'".
    beat.soft = word.ends_with('\'');
    if (beat.soft) word.remove_suffix(1);
    if (word == "x") {
        beat.kind = Beat::Kind::Hit;
    } else if (word == "c") {
        beat.kind = Beat::Kind::WholeChord;
    } else if (word.size() == 1 && word[0] >= '1' && word[0] <= '9') {
        beat.kind = Beat::Kind::ChordNote;
        beat.value = word[0] - '1';
    } else {
        beat.value = ParsePitch(word);
    }
    return beat;
}

}  // namespace

int ParsePitch(std::string_view text) {
    const int pitchClass = TakePitchClass(text);
    // A4 gives 9 + 12 * 5 = 69, which `ToHertz` maps to 440.
    return pitchClass + kOctave * (static_cast<int>(ToNumber(text)) + 1);
}

double ToHertz(int pitch) {
    return kConcertHertz * std::exp2(static_cast<double>(pitch - kConcertA) / kOctave);
}

const Chord& Harmony::GetChordAt(double bar) const {
    // Relies on at least one chord and on ascending starts, both of which `ParseHarmony` provides.
    // A bar before the first chord gets the first.
    const Chord* current = &chords.front();
    for (const Chord& chord : chords) {
        if (chord.start <= bar + kTolerance) current = &chord;
    }
    return *current;
}

Harmony ParseHarmony(const std::string& text) {
    Harmony harmony;
    for (const std::string& bar : SplitWords(text)) {
        const auto names = base::Split(bar, ",");
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Chords joined by commas share their bar evenly: "C G,Am" starts C at 0, G at 1 and
            // Am at 1.5.
            const double share = static_cast<double>(i) / static_cast<double>(names.size());
            harmony.chords.push_back(ParseChord(names[i], harmony.bars + share));
        }
        ++harmony.bars;
    }
    if (harmony.bars == 0) throw std::invalid_argument("there are no chords");
    return harmony;
}

std::vector<int> Beat::GetPitches(const Chord& chord, int low) const {
    const int size = static_cast<int>(chord.intervals.size());
    switch (kind) {
        case Kind::Pitch: return {value};
        case Kind::Hit: return {low};
        case Kind::ChordNote:
            // Numbers beyond the chord's size climb into the next octave. For a C major chord and
            // low 48, the word "4" has value 3, so it is the root again, at 60.
            return {PlaceAbove(low, chord.root) + chord.intervals[value % size] + value / size * kOctave};
        case Kind::WholeChord: break;
    }
    std::vector<int> pitches;
    pitches.reserve(chord.intervals.size());
    // Each note is placed on its own, so the chord may be inverted: C major above 52 gives 60, 52
    // and 55.
    for (const int interval : chord.intervals) pitches.push_back(PlaceAbove(low, chord.root + interval));
    return pitches;
}

Pattern ParsePattern(const std::string& text, double stepsPerBar) {
    Pattern pattern;
    int bar = 0;
    const auto requireWholeBars = [&] {
        ++bar;
        // Compares the running total, so earlier bars have to be right already. A `stepsPerBar` of
        // zero or less turns the check off.
        if (stepsPerBar > 0 && std::abs(pattern.steps - bar * stepsPerBar) > kTolerance) {
            throw std::invalid_argument(fmt::format("bar {} has {} steps, not {}", bar,
                                                    pattern.steps - (bar - 1) * stepsPerBar, stepsPerBar));
        }
    };
    for (const std::string& word : SplitWords(text)) {
        if (word == "|") {
            requireWholeBars();
            continue;
        }
        const auto halves = base::Split(word, ":");
        const double length = halves.size() > 1 ? ToNumber(halves[1]) : 1;
        if (length <= 0) throw std::invalid_argument(fmt::format("'{}' has no length", word));
        // A rest adds no beat but still moves the time on below.
        if (halves[0] != ".") {
            Beat& beat = pattern.beats.emplace_back(ParseBeat(halves[0]));
            beat.start = pattern.steps;
            beat.length = length;
        }
        pattern.steps += length;
    }
    // Checks the last bar, which no "|" follows: the sign separates bars and does not end them.
    requireWholeBars();
    return pattern;
}

}  // namespace bake
