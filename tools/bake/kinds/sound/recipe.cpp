#include "bake/kinds/sound/recipe.hpp"

#include <algorithm>
#include <map>
#include <numbers>

#include "bake/kinds/sound/notation.hpp"

namespace bake {
namespace {

// In decibels below full scale. Music lies under the effects, and there is room for several sounds at once.
constexpr double kEffectLoudness = -18;
constexpr double kMusicLoudness = -25;
constexpr double kHighestPeak = -2;
constexpr double kSilence = -54;

// In seconds.
constexpr double kNoteLoudnessWindow = 0.1;
constexpr double kHallTail = 2.5;
constexpr double kEndFade = 0.01;

/// Tracks are mixed dry into each channel, and into one more signal that feeds the hall.
struct Mix {
    Audio channels;
    Signal hall;
};

void AddTrack(Mix& mix, const Track& track, std::uint64_t seed) {
    // Music repeats few notes many times, so each is synthesised once.
    std::map<std::pair<int, std::size_t>, Signal> rendered;
    Signal played;
    for (const Note& note : track.notes) {
        Signal& sound = rendered[{note.pitch, ToSamples(note.length)}];
        if (sound.empty()) {
            sound = RenderTones(track.instrument, ToHertz(note.pitch), note.length, seed);
            const double loudness = MeasureLoudness(sound, kNoteLoudnessWindow);
            if (loudness > ToGain(kSilence)) Amplify(sound, 1 / loudness);
        }
        MixInto(played, sound, ToSamples(note.start), note.gain);
    }

    const double angle = (track.pan + 1) * std::numbers::pi / 4;
    const double gains[] = {std::cos(angle), std::sin(angle)};
    // A mix has one channel or two.
    for (std::size_t i = 0; i < mix.channels.size(); ++i)
        MixInto(mix.channels[i], played, 0, gains[i]);  // NOLINT(clang-analyzer-core.CallAndMessage)
    if (track.reverb > 0) MixInto(mix.hall, played, 0, track.reverb);
}

void AddHall(Mix& mix) {
    if (mix.hall.empty()) return;
    mix.hall.resize(std::max(mix.hall.size(), mix.channels[0].size()) + ToSamples(kHallTail));
    for (std::size_t i = 0; i < mix.channels.size(); ++i) {
        MixInto(mix.channels[i], Reverberate(mix.hall, static_cast<int>(i)), 0);
    }
}

/// Lays whatever rings on past the end over the beginning, as if the loop had already been playing.
Signal Fold(const Signal& signal, std::size_t length) {
    Signal loop(length);
    for (std::size_t i = 0; i < signal.size(); ++i) loop[i % length] += signal[i];
    return loop;
}

void SetLoudness(Audio& audio, const Recipe& recipe) {
    const bool isMusic = recipe.kind == Recipe::Kind::Music;
    double loudness = 0;
    double peak = 0;
    for (const Signal& channel : audio) {
        loudness = std::max(loudness,
                            MeasureLoudness(channel, isMusic ? kMusicLoudnessWindow : kEffectLoudnessWindow));
        peak = std::max(peak, MeasurePeak(channel));
    }
    if (peak == 0) throw SourceError(recipe.where, recipe.name + " is silent");
    const double wanted = ToGain((isMusic ? kMusicLoudness : kEffectLoudness) + recipe.level);
    for (Signal& channel : audio) Amplify(channel, std::min(wanted / loudness, ToGain(kHighestPeak) / peak));
}

std::size_t FindLastSound(const Audio& audio) {
    const auto isHeard = [threshold = ToGain(kSilence)](float sample) {
        return std::abs(sample) > threshold;
    };
    std::ptrdiff_t end = 0;
    for (const Signal& channel : audio) {
        end = std::max(end, channel.rend() - std::find_if(channel.rbegin(), channel.rend(), isHeard));
    }
    return static_cast<std::size_t>(end);
}

void EndAt(Audio& audio, std::size_t length) {
    const std::size_t fade = std::min(length, ToSamples(kEndFade));
    for (Signal& channel : audio) {
        channel.resize(length);
        for (std::size_t i = 0; i < fade; ++i)
            channel[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

}  // namespace

Audio Perform(const Recipe& recipe) {
    Mix mix{Audio(recipe.kind == Recipe::Kind::Music ? 2 : 1), {}};
    for (std::size_t i = 0; i < recipe.tracks.size(); ++i) AddTrack(mix, recipe.tracks[i], i + 1);
    AddHall(mix);

    Audio audio = std::move(mix.channels);
    if (recipe.kind == Recipe::Kind::Loop) audio[0] = Fold(audio[0], ToSamples(recipe.length));
    SetLoudness(audio, recipe);
    if (recipe.kind != Recipe::Kind::Loop) EndAt(audio, FindLastSound(audio));
    return audio;
}

}  // namespace bake
