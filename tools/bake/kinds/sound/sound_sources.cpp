/*
 * Reads the sound folder's XML into recipes that Perform can play without going back to the
 * sources. The instruments are read first, because effects and songs look them up by name and copy
 * them into their tracks. An effect or loop becomes one track for its own tones and one for each
 * `play` child. A song becomes one track for each part: its players gather notes section by
 * section, and their tracks are collected at the end. A Player turns pattern steps into seconds
 * through its Metre and takes the pitches of chord notes from the harmony sounding at that moment.
 */
#include "bake/kinds/sound/sound_sources.hpp"

#include <fmt/format.h>

#include <map>
#include <numbers>

#include "bake/core/hash.hpp"
#include "bake/core/source_files.hpp"
#include "bake/core/svg_builder.hpp"
#include "bake/kinds/sound/notation.hpp"
#include "bake/kinds/sound/sound_element.hpp"
#include "base/random_source.hpp"

namespace bake {
namespace {

constexpr const char* kInstrumentsFile = "instruments.xml";
// Pitch 55, five semitones below middle C. It is also the pitch of the single note that plays an
// effect's own tones.
constexpr const char* kDefaultLowPitch = "G3";

constexpr double kSoftGain = 0.55;
/// A loop's steady tones fade in and out over this many seconds, and the two fades are laid over each other.
constexpr double kLoopOverlap = 0.05;
/// Players differ a little from note to note: in gain, and in seconds between the strings of a chord.
constexpr double kUnevenness = 0.16;
constexpr double kStrumDelay = 0.007;

// The error points at the element that used the name. The result refers into the map, so the map
// must outlive it.
template <class Value>
const Value& Find(const std::map<std::string, Value>& named, const std::string& name,
                  const SoundElement& user) {
    const auto found = named.find(name);
    if (found == named.end()) throw SourceError(user.Locate(), fmt::format("nothing is called '{}'", name));
    return found->second;
}

using Instruments = std::map<std::string, std::vector<Tone>>;

/// How steps turn into seconds.
struct Metre {
    double stepSeconds = 0;
    /// 0 when there are no bars.
    double stepsPerBar = 0;
    /// How late, in steps, every second step comes.
    double swing = 0;

    // The sine is 0 on even steps and 1 on odd ones, and lies between for fractions, so notes
    // inside a step shift gradually. With a swing of 0.2, step 1 falls at 1.2, step 2 at 2 and
    // step 0.5 at about 0.64, each then multiplied by stepSeconds.
    double ToSeconds(double step) const {
        return (step + swing * std::abs(std::sin(step * std::numbers::pi / 2))) * stepSeconds;
    }
};

/// An instrument with the pattern that it plays, gathering its notes.
class Player {
public:
    // The part's own `reverb` wins over the one passed in, which is the default of the whole song
    // or effect. A fractional `transpose` is cut to a whole semitone, so 1.9 becomes 1.
    Player(const SoundElement& element, const std::string& notation, const Instruments& instruments,
           Metre metre, double reverb)
        : metre_(metre),
          pattern_(element.Check([&] { return ParsePattern(notation, metre.stepsPerBar); })),
          low_(element.Check([&] { return ParsePitch(element.GetText("low", kDefaultLowPitch)); })),
          transpose_(static_cast<int>(element.GetNumber("transpose").value_or(0))),
          gain_(ToGain(element.GetNumber("level").value_or(0))),
          hold_(element.GetPositive("hold").value_or(1)),
          track_{.instrument = Find(instruments, element.Require("instrument"), element),
                 .notes = {},
                 .pan = element.GetNumber("pan").value_or(0),
                 .reverb = element.GetNumber("reverb").value_or(reverb)} {}

    /// Plays the pattern from `start` seconds, over and over until the harmony ends; once if there are no
    /// bars.
    void Play(double start, const Harmony& harmony) {
        // Four bars of 8 steps make 32. A pattern of 12 steps then starts at 0, 12 and 24, and its
        // third pass is cut after 8 steps. Notes that begin before the end keep their full length.
        const double steps = metre_.stepsPerBar > 0 ? harmony.bars * metre_.stepsPerBar : pattern_.steps;
        for (double first = 0; first < steps; first += pattern_.steps) {
            for (const Beat& beat : pattern_.beats) {
                const double step = first + beat.start;
                // Leaves the rest of this pass, which relies on the beats being in order of their
                // start.
                if (step >= steps) break;
                // Fractional, so that chords changing within a bar are found: step 12 in bars of 8
                // is bar 1.5. Swing plays no part here, so a delayed note still gets the chord of
                // its written step.
                const double bar = metre_.stepsPerBar > 0 ? step / metre_.stepsPerBar : 0;
                PlayBeat(beat, start + metre_.ToSeconds(step), harmony.GetChordAt(bar));
            }
        }
    }

    const Track& GetTrack() const { return track_; }

private:
    void PlayBeat(const Beat& beat, double time, const Chord& chord) {
        const std::vector<int> pitches = beat.GetPitches(chord, low_);
        // Dividing by the root of the count keeps a chord about as loud as a single note: each of
        // four pitches gets half the gain, or 0.275 of it when the beat is soft.
        const double gain =
            gain_ * (beat.soft ? kSoftGain : 1) / std::sqrt(static_cast<double>(pitches.size()));
        for (const int pitch : pitches) {
            // Transposing comes after the chord has been placed, so it can move notes out of the
            // octave that begins at low_.
            track_.notes.push_back({.start = time,
                                    .length = beat.length * metre_.stepSeconds * hold_,
                                    .pitch = pitch + transpose_,
                                    .gain = gain * (1 - kUnevenness * random_.NextDouble())});
            // `time` is this call's own copy, so the delay builds up within one chord, 14 ms by
            // its third note, and never reaches the next beat.
            time += kStrumDelay;
        }
    }

    Metre metre_;
    Pattern pattern_;
    int low_;
    int transpose_;
    double gain_;
    double hold_;
    Track track_;
    // The fixed seed keeps the unevenness from depending on anything outside the sources. The
    // sequence runs on from one Play to the next, so a repeated section is not an exact copy.
    base::RandomSource random_{1};
};

void AddEffectTracks(Recipe& recipe, const SoundElement& effect, const Instruments& instruments) {
    const double reverb = effect.GetNumber("reverb").value_or(0);
    std::vector<Tone> tones = effect.ReadTones();
    const double length = effect.GetPositive("length").value_or(0);
    if (recipe.kind == Recipe::Kind::Loop) recipe.length = length;
    // A loop needs its length for folding, and an effect's own tones need it for their note. An
    // effect made of `play` children alone can do without.
    if (length == 0 && (recipe.kind == Recipe::Kind::Loop || !tones.empty())) {
        throw SourceError(effect.Locate(), "'length' is missing");
    }
    for (Tone& tone : tones) {
        // A tone without its own length sounds throughout the loop. Perform folds what rings past
        // the end over the beginning, where the fade-in is. Any `attack` or `release` written on
        // such a tone is replaced.
        if (recipe.kind == Recipe::Kind::Loop && !tone.length) tone.attack = tone.release = kLoopOverlap;
    }
    const Note whole{.length = length, .pitch = ParsePitch(kDefaultLowPitch)};
    if (!tones.empty())
        recipe.tracks.push_back({.instrument = std::move(tones), .notes = {whole}, .reverb = reverb});

    for (const SoundElement& play : effect.GetChildren("play")) {
        // The metre has no bars, so the pattern plays once and every beat takes the chord at bar
        // 0.
        Player player(play, play.GetBody(), instruments,
                      {.stepSeconds = play.GetPositive("step").value_or(0.1)}, reverb);
        player.Play(play.GetPositive("at").value_or(0),
                    play.Check([&] { return ParseHarmony(play.GetText("chord", "C")); }));
        recipe.tracks.push_back(player.GetTrack());
    }
}

std::map<std::string, Player> ReadParts(const SoundElement& song, const Instruments& instruments,
                                        const Metre& metre) {
    std::map<std::string, std::string> notations;
    std::map<std::string, Player> players;
    for (const SoundElement& part : song.GetChildren("part")) {
        const std::string name = part.Require("name");
        const std::string like = part.GetText("like");
        // Notations are stored as parts are read, so `like` can name only a part further up. Just
        // the notation is taken over; instrument, level and the rest come from this part's own
        // attributes.
        const std::string notation = like.empty() ? part.GetBody() : Find(notations, like, part);
        notations[name] = notation;
        players.emplace(name,
                        Player(part, notation, instruments, metre, song.GetNumber("reverb").value_or(0)));
    }
    return players;
}

void AddSongTracks(Recipe& recipe, const SoundElement& song, const Instruments& instruments) {
    constexpr double kStepsPerBeat = 2;
    constexpr double kSecondsPerMinute = 60;
    // A step is half a beat. At the defaults, a tempo of 100 gives 0.3 s for a step and 4 beats
    // give 8 steps for a bar, so a bar lasts 2.4 s.
    const Metre metre{
        .stepSeconds = kSecondsPerMinute / song.GetPositive("tempo").value_or(100) / kStepsPerBeat,
        .stepsPerBar = song.GetPositive("beats").value_or(4) * kStepsPerBeat,
        .swing = song.GetNumber("swing").value_or(0)};
    std::map<std::string, Player> players = ReadParts(song, instruments, metre);
    std::map<std::string, Harmony> harmonies;
    for (const SoundElement& chords : song.GetChildren("chords")) {
        harmonies[chords.Require("name")] = chords.Check([&] { return ParseHarmony(chords.GetBody()); });
    }

    double time = 0;
    for (const SoundElement& section : song.GetChildren("section")) {
        const Harmony& harmony = Find(harmonies, section.Require("chords"), section);
        for (const std::string& part : SplitWords(section.Require("parts"))) {
            // Called for its error, which names the section's place; `at` below then gives the
            // player in a form that can be changed.
            Find(players, part, section);
            players.at(part).Play(time, harmony);
        }
        // The harmony alone decides how long a section lasts, and sections follow one another in
        // the order written.
        time += harmony.bars * metre.stepsPerBar * metre.stepSeconds;
    }
    // The map yields tracks in order of part name, and Perform seeds each track by its position,
    // so renaming a part can alter the sound.
    for (const auto& [name, player] : players) recipe.tracks.push_back(player.GetTrack());
}

}  // namespace

std::vector<Recipe> ReadRecipes(const std::filesystem::path& sourceDir) {
    const auto files = ListSources(sourceDir / "sound", ".xml");
    // Returns before the instruments file is opened, so a source folder without sounds needs none.
    if (files.empty()) return {};

    const XmlSource instrumentSource(sourceDir / "sound" / kInstrumentsFile);
    const SoundElement band(instrumentSource, instrumentSource.GetRoot());
    // Goes into the key of every recipe, so a change to any one instrument changes the keys of all
    // sounds.
    const Hash bandHash = Hash().Add(band.GetMarkup());
    Instruments instruments;
    for (const SoundElement& instrument : band.GetChildren("instrument")) {
        instruments[instrument.Require("name")] = instrument.ReadTones();
    }

    std::vector<Recipe> recipes;
    for (const auto& file : files) {
        const XmlSource source(file);
        const SoundElement root(source, source.GetRoot());
        for (const auto& [name, kind] : {std::pair{"effect", Recipe::Kind::Effect},
                                         {"loop", Recipe::Kind::Loop},
                                         {"song", Recipe::Kind::Music}}) {
            for (const SoundElement& element : root.GetChildren(name)) {
                // This reference holds only until the next emplace_back, so the recipe is finished
                // within this turn. Its kind must be set before the call below, since
                // AddEffectTracks reads it.
                Recipe& recipe = recipes.emplace_back();
                recipe.kind = kind;
                recipe.name = element.Require("name");
                recipe.bundle = root.GetText("bundle");
                recipe.folder = root.GetText("folder");
                recipe.level = element.GetNumber("level").value_or(0);
                recipe.key = Hash(bandHash).Add(element.GetMarkup()).Get();
                recipe.where = element.Locate();
                (kind == Recipe::Kind::Music ? AddSongTracks : AddEffectTracks)(recipe, element, instruments);
            }
        }
    }
    return recipes;
}

}  // namespace bake
