// Sound effects and music, synthesised from the recipes and scores in `sound/`.

#include <fmt/format.h>

#include <algorithm>

#include "bake/core/bakery.hpp"
#include "bake/kinds/sound/audio_file.hpp"
#include "bake/kinds/sound/sound_sources.hpp"

namespace bake {
namespace {

/// Raise this when the synthesiser sounds different.
constexpr int kVersion = 2;

// In pixels.
constexpr int kEffectWaveformWidth = 280;
constexpr int kMusicWaveformWidth = 1740;
constexpr int kWaveformHeight = 90;

// All sources are read while planning, so a mistake in them surfaces before any sound is
// synthesised. Each job holds its own copy of the recipe, because the list read here is gone once
// this function returns.
void Plan(Bakery& bakery) {
    for (const Recipe& recipe : ReadRecipes(bakery.sourceDir)) {
        const std::string path = GetBundlePath(recipe);
        bakery.jobs.Add(
            {.name = "sound " + recipe.name,
             .key = Hash().Add(kVersion).Add(recipe.key).Get(),
             .outputs = {path},
             .run = [recipe, file = bakery.outputDir / path] { WriteAudio(Perform(recipe), file); }});
    }
}

/// The top and bottom of the picture are full scale.
Image DrawWaveform(const Signal& signal, int width) {
    // The signal must hold at least one sample, since each column looks up a lowest and a highest
    // one.
    Image image(width, kWaveformHeight);
    const Canvas canvas(image);
    const double middle = kWaveformHeight / 2.0;
    for (int x = 0; x < width; ++x) {
        const auto first = signal.begin() + std::ssize(signal) * x / width;
        // The last sample is included, so a column has one even when the picture is wider than the
        // signal: with 100 samples on 280 pixels, column 0 covers sample 0 and column 5 covers
        // samples 1 and 2.
        const auto last = signal.begin() + (std::ssize(signal) * (x + 1) - 1) / width;
        const auto [low, high] = std::minmax_element(first, last + 1);
        // y grows downwards, so the highest sample sets the top edge. The minimum height of one
        // pixel keeps silence visible as a line.
        cairo_rectangle(canvas, x, middle * (1 - *high), 1, std::max(1.0, middle * (*high - *low)));
    }
    cairo_set_source_rgb(canvas, 1, 1, 1);
    cairo_fill(canvas);
    return image;
}

void WriteSheets(const Bakery& bakery, const std::filesystem::path& dir) {
    ContactSheet sheet;
    for (const Recipe& recipe : ReadRecipes(bakery.sourceDir)) {
        // Reads the baked file, so the jobs must have run first. Only the first channel is shown
        // and measured, which for music is the left one.
        const Signal signal = ReadAudio(bakery.outputDir / GetBundlePath(recipe)).front();
        const bool isMusic = recipe.kind == Recipe::Kind::Music;
        const double loudness =
            MeasureLoudness(signal, isMusic ? kMusicLoudnessWindow : kEffectLoudnessWindow);
        const double seconds = static_cast<double>(signal.size()) / kSampleRate;
        sheet.Add(fmt::format("{}  {:.2f} s  {:.0f} dB", recipe.name, seconds, ToDecibels(loudness)),
                  DrawWaveform(signal, isMusic ? kMusicWaveformWidth : kEffectWaveformWidth));
    }
    sheet.Write(dir / "sounds");
}

const Kind kSounds("sounds", Plan, WriteSheets);

}  // namespace
}  // namespace bake
