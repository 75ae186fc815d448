/*
 * Checks the game's sounds from their recipes to the finished files. Effects and loops are
 * performed afresh from the real sources and measured as samples, while songs are measured in the
 * baked output, which must exist beforehand, and their notes are examined in the recipes. The
 * tests of notation, mistakes and paths instead write small XML sources into a temporary folder
 * and read them with the same ReadRecipes. Levels are compared in decibels, within tolerances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <numbers>
#include <set>

#include "bake/core/job_runner.hpp"
#include "bake/core/source_files.hpp"
#include "bake/kinds/sound/audio_file.hpp"
#include "bake/kinds/sound/notation.hpp"
#include "bake/kinds/sound/sound_sources.hpp"
#include "support/base/temporary_folder.hpp"

namespace bake {
namespace {

// The check for an empty result matters because callers loop over the recipes, and a loop over
// none would pass without testing anything.
std::vector<Recipe> ReadKind(Recipe::Kind kind) {
    auto recipes = ReadRecipes(BAKE_SOURCE_DIR);
    std::erase_if(recipes, [kind](const Recipe& recipe) { return recipe.kind != kind; });
    EXPECT_FALSE(recipes.empty());
    return recipes;
}

/// The amplitude of one frequency.
double MeasureAt(const Signal& signal, double hertz) {
    // The signal is multiplied by a unit vector turning at the wanted frequency. Only a part of
    // the signal at that frequency keeps adding up in one direction; the others largely cancel
    // out.
    std::complex<double> sum;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        sum += double{signal[i]} *
               std::polar(1.0, 2 * std::numbers::pi * hertz * static_cast<double>(i) / kSampleRate);
    }
    // A sine of amplitude A sums to about A * N / 2 over N samples, so the factor 2 / N gives back
    // A.
    return 2 * std::abs(sum) / static_cast<double>(signal.size());
}

// The peak must stay under -1 dB, and the loudness may lie between -27.5 and -15.5 dB.
void ExpectEffectLevels(const Signal& signal) {
    EXPECT_LT(ToDecibels(MeasurePeak(signal)), -1);
    EXPECT_NEAR(ToDecibels(MeasureLoudness(signal, kEffectLoudnessWindow)), -21.5, 6);
}

std::vector<Recipe> ReadText(const std::string& text) {
    const support::TemporaryFolder folder;
    WriteOutput(folder.GetPath() / "sound/instruments.xml",
                R"(<sounds><instrument name="sine"><tone/></instrument></sounds>)");
    WriteOutput(folder.GetPath() / "sound/mine.xml", "<sounds>\n" + text + "</sounds>");
    return ReadRecipes(folder.GetPath());
}

TEST(Sounds, EffectsAreEvenlyLoudAndBeginAndEndInSilence) {
    for (const Recipe& recipe : ReadKind(Recipe::Kind::Effect)) {
        SCOPED_TRACE(recipe.name);
        const Signal signal = Perform(recipe).at(0);
        ExpectEffectLevels(signal);
        // A first or last sample far from zero would be a sudden step from or to silence, heard as
        // a click.
        EXPECT_LT(std::abs(signal.front()), 0.005);
        EXPECT_LT(std::abs(signal.back()), 0.005);
    }
}

TEST(Sounds, LoopsJoinWithoutAClickOrADip) {
    for (const Recipe& recipe : ReadKind(Recipe::Kind::Loop)) {
        SCOPED_TRACE(recipe.name);
        Signal signal = Perform(recipe).at(0);
        ExpectEffectLevels(signal);

        // With the join turned to the middle, it must bend no more sharply than the sound does elsewhere.
        const auto join = signal.size() / 2;
        // The last half moves to the front, so the old first sample lands at index join and the
        // old last one just before it. With 10 samples, old sample 9 is then at 4 and old sample 0
        // at 5.
        std::ranges::rotate(signal, signal.end() - static_cast<std::ptrdiff_t>(join));
        float atJoin = 0;
        float elsewhere = 0;
        for (std::size_t i = 1; i + 1 < signal.size(); ++i) {
            // Only the triples centred on join - 1 and on join include samples from both sides of
            // the join.
            float& sharpest = i == join || i + 1 == join ? atJoin : elsewhere;
            // This second difference is zero along a straight line and grows with a step or a
            // kink. Samples 0, 0, 1 give 1, while 0, 1, 2 give 0.
            sharpest = std::max(sharpest, std::abs(signal[i - 1] - 2 * signal[i] + signal[i + 1]));
        }
        EXPECT_LE(atJoin, elsewhere * 1.05);

        const auto first = signal.begin() + static_cast<std::ptrdiff_t>(join);
        // The copy takes the tenth of a second right after the join, so a loop has to last at
        // least 0.2 seconds for it to fit in the second half.
        const Signal afterJoin(first, first + static_cast<std::ptrdiff_t>(ToSamples(0.1)));
        // Dividing before the conversion yields the difference in decibels, so a loop that fades
        // in at its start shows up as a drop of more than 3 dB.
        EXPECT_GT(ToDecibels(MeasureLoudness(afterJoin, 0.1) / MeasureLoudness(signal, 0.1)), -3);
    }
}

TEST(Sounds, TheSevenBakedSongsAreLongDifferentAndEvenlyLoud) {
    // The lengths in samples stand in for the songs' identity: two songs of exactly equal length
    // would count once and fail the final check.
    std::set<std::size_t> lengths;
    for (const Recipe& recipe : ReadKind(Recipe::Kind::Music)) {
        SCOPED_TRACE(recipe.name);
        const Audio audio = ReadAudio(std::filesystem::path(BAKE_OUTPUT_DIR) / GetBundlePath(recipe));
        // Both channels must exist before the first is read below.
        ASSERT_EQ(audio.size(), 2u);
        EXPECT_GT(audio[0].size(), ToSamples(60));
        lengths.insert(audio[0].size());
        for (const Signal& channel : audio) {
            EXPECT_LT(ToDecibels(MeasurePeak(channel)), -1);
            EXPECT_NEAR(ToDecibels(MeasureLoudness(channel, kMusicLoudnessWindow)), -25.5, 1.5);
            // The next song follows, so each begins and ends without a click.
            EXPECT_LT(std::abs(channel.front()), 0.01);
            EXPECT_LT(std::abs(channel.back()), 0.01);
        }
    }
    EXPECT_EQ(lengths.size(), 7u);
}

// One tone that is not noise and has no hertz of its own is enough to make the track count as
// pitched.
bool IsPitched(const Track& track) {
    return std::ranges::any_of(
        track.instrument, [](const Tone& tone) { return tone.wave != Wave::Noise && tone.hertz.empty(); });
}

TEST(Sounds, EverySongHasATuneChordsThatChangeAndABeatThatGoesOn) {
    for (const Recipe& recipe : ReadKind(Recipe::Kind::Music)) {
        SCOPED_TRACE(recipe.name);
        std::vector<double> onsets;
        double end = 0;
        std::size_t mostPitches = 0;
        for (const Track& track : recipe.tracks) {
            std::set<int> pitches;
            std::set<double> starts;
            for (const Note& note : track.notes) {
                onsets.push_back(note.start);
                end = std::max(end, note.start + note.length);
                pitches.insert(note.pitch);
                starts.insert(note.start);
            }
            // A tune: forty notes or more, one at a time, mostly above middle C.
            const auto high =
                std::ranges::count_if(track.notes, [](const Note& note) { return note.pitch >= 60; });
            // Two notes with the same start collapse into one in the set, so a track that plays
            // chords has fewer starts than notes and is passed over.
            if (!IsPitched(track) || starts.size() < track.notes.size() || high * 2 < std::ssize(track.notes))
                continue;
            if (track.notes.size() >= 40) mostPitches = std::max(mostPitches, pitches.size());
        }
        EXPECT_GE(mostPitches, 8u);

        // In most seconds, three or more notes of different names are heard, broken chords included.
        std::set<std::set<int>> chords;
        int full = 0;
        int seconds = 0;
        for (double time = 0; time < end; time += 1, ++seconds) {
            std::set<int> heard;
            for (const Track& track : recipe.tracks) {
                if (!IsPitched(track)) continue;
                for (const Note& note : track.notes) {
                    // A note counts in each second it overlaps, not just the one where it starts.
                    // One at 1.5 with length 1 ends at 2.5 and is heard in seconds 1 and 2.
                    if (note.start < time + 1 && time < note.start + note.length)
                        heard.insert(note.pitch % 12);
                }
            }
            if (heard.size() >= 3) ++full;
            chords.insert(heard);
        }
        // The division is between integers: of 90 seconds, more than 67 must be full.
        EXPECT_GT(full, seconds * 3 / 4);
        EXPECT_GE(chords.size(), 8u);

        // Until the closing chord, no two seconds pass without a new note.
        std::ranges::sort(onsets);
        double longestWait = 0;
        for (std::size_t i = 1; i < onsets.size(); ++i) {
            // Onsets in the last ten seconds are exempt, which leaves room for a long final chord.
            if (onsets[i] < end - 10) longestWait = std::max(longestWait, onsets[i] - onsets[i - 1]);
        }
        EXPECT_LT(longestWait, 2);
    }
}

TEST(Synthesiser, EveryPitchedWaveIsInTune) {
    // Noise is left out because it has no pitch to measure.
    for (const Wave wave : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square, Wave::Pluck}) {
        Tone tone;
        tone.wave = wave;
        const Signal signal = RenderTones({tone}, ToHertz(ParsePitch("A3")), 1, 1);
        EXPECT_GT(MeasureAt(signal, 220), 0.4) << static_cast<int>(wave);
        // A3 is 220 hertz. Little may remain only 3 hertz away, which shows that the first reading
        // is not just broad energy around the note.
        EXPECT_LT(MeasureAt(signal, 223), 0.1) << static_cast<int>(wave);
    }
}

TEST(Scores, APartRepeatsAndFollowsTheChords) {
    // At tempo 60 a beat lasts one second, so each bar of two beats lasts two. The pattern fills a
    // bar with four half-second steps: 1 held for two, a rest, then 2. Over Am, from C4 upwards, 1
    // is the root A4 and 2 the next chord note, C5. In the second bar F holds at 2 seconds and
    // gives F4, but G has taken over by 3.5, so 2 is B4.
    const auto songs = ReadText(R"(<song name="s" tempo="60" beats="2"><chords name="a">Am F,G</chords>
        <part name="p" instrument="sine" low="C4">1:2 . 2</part><section chords="a" parts="p"/></song>)");
    std::vector<std::pair<double, int>> played;
    for (const Note& note : songs.at(0).tracks.at(0).notes) played.emplace_back(note.start, note.pitch);
    const std::vector<std::pair<double, int>> expected = {
        {0, ParsePitch("A4")}, {1.5, ParsePitch("C5")}, {2, ParsePitch("F4")}, {3.5, ParsePitch("B4")}};
    EXPECT_EQ(played, expected);
}

TEST(Scores, AMistakeIsReportedWithItsFileAndLine) {
    // Each source holds one mistake and is paired with a fragment that its message must contain.
    // In the first, the bar C4:8 is accepted and C4:7 falls one step short.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<song name="s"><part name="p" instrument="sine">C4:8 | C4:7</part></song>)", "bar 2 has 7 steps"},
        {R"(<song name="s"><chords name="a">C Fadd</chords></song>)", "'add'"},
        {R"(<effect name="e"><play instrument="sine">H4</play></effect>)", "'H4'"},
        {R"(<effect name="e"><play instrument="tuba">C4</play></effect>)", "'tuba'"},
        {R"(<effect name="e" length="1"><tone decya="1"/></effect>)", "'decya'"},
        {R"(<effect name="e" length="1"><tone hz="0"/></effect>)", "'hz'"},
        {R"(<loop name="l"><tone/></loop>)", "'length'"},
    };
    for (const auto& [text, complaint] : cases) {
        try {
            ReadText(text);
            // Reached only if nothing was thrown, so a mistake that is silently accepted fails the
            // test.
            ADD_FAILURE() << "accepted " << text;
        } catch (const SourceError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("mine.xml:2: "), message.npos) << message;
            EXPECT_NE(message.find(complaint), message.npos) << message;
        }
    }
}

TEST(AudioFiles, GoIntoTheGamesSoundFolderUnlessTheirFileNamesAnotherBundle) {
    const support::TemporaryFolder folder;
    WriteOutput(folder.GetPath() / "sound/instruments.xml",
                R"(<sounds><instrument name="sine"><tone/></instrument></sounds>)");
    WriteOutput(folder.GetPath() / "sound/game.xml",
                R"(<sounds><effect name="beep" length="0.1"><tone/></effect></sounds>)");
    // The attributes on the root element apply to every sound in that file and replace both the
    // bundle and the folder.
    WriteOutput(
        folder.GetPath() / "sound/theme.xml",
        R"(<sounds bundle="theme.bundle" folder="audio"><effect name="pop" length="0.1"><tone/></effect>
                   <song name="tune" beats="1"><chords name="a">C</chords><part name="p" instrument="sine">1 2</part>
                   <section chords="a" parts="p"/></song></sounds>)");
    std::map<std::string, std::string> paths;
    for (const Recipe& recipe : ReadRecipes(folder.GetPath())) paths[recipe.name] = GetBundlePath(recipe);
    // Comparing the whole map also shows that the instrument yields no recipe of its own, and that
    // effects become WAV while songs become Ogg.
    EXPECT_EQ(paths, (std::map<std::string, std::string>{{"beep", "content/sounds/beep.wav"},
                                                         {"pop", "theme.bundle/audio/pop.wav"},
                                                         {"tune", "theme.bundle/audio/tune.ogg"}}));
}

TEST(AudioFiles, AreTheSameEveryTimeAndReadBack) {
    const support::TemporaryFolder folder;
    const Audio audio = {RenderTones({Tone{}}, 440, 0.5, 1)};
    for (const std::string suffix : {".wav", ".ogg"}) {
        const auto first = folder.GetPath() / ("first" + suffix);
        const auto second = folder.GetPath() / ("second" + suffix);
        WriteAudio(audio, first);
        WriteAudio(audio, second);
        // The files are compared inside EXPECT_TRUE so that a difference does not print their
        // binary contents.
        EXPECT_TRUE(ReadSource(first) == ReadSource(second)) << suffix;
        // Ogg compression loses detail, so the strength of the tone is compared after reading
        // back, not the samples.
        EXPECT_NEAR(MeasureAt(ReadAudio(first).at(0), 440), MeasureAt(audio[0], 440), 0.05) << suffix;
    }
}

}  // namespace
}  // namespace bake
