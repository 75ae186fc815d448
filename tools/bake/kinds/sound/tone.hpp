#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bake/kinds/sound/signal.hpp"

namespace bake {

enum class Wave { Sine, Triangle, Saw, Square, Noise, Pluck, Engine };
enum class FilterKind { None, LowPass, BandPass, HighPass };

/// Positive values spread evenly over a tone's glide, and joined so that equal times make equal ratios.
using Curve = std::vector<double>;

/// One oscillator with its filter and envelope. Effects and instruments are sums of tones. Times are seconds.
struct Tone {
    Wave wave = Wave::Sine;
    /// A fixed pitch; without one the tone plays the note times `ratio`.
    Curve hertz;
    Curve ratio = {1};
    /// How long the curves take; by default as long as the tone is held.
    std::optional<double> glide;
    double level = 1;

    double start = 0;
    /// By default as long as the note.
    std::optional<double> length;
    double attack = 0.003;
    /// The time in which the tone falls to a third of the way above `sustain`; 0 for a steady tone.
    double decay = 0;
    double sustain = 0;
    double release = 0.05;

    /// A sine that bends the phase, which makes bells and electric pianos.
    double modulatorRatio = 0;
    double modulatorDepth = 0;
    double modulatorDecay = 1;
    double vibratoHertz = 0;
    double vibratoDepth = 0;
    double tremoloHertz = 0;
    double tremoloDepth = 0;

    FilterKind filter = FilterKind::None;
    Curve cutoff;
    double resonance = 0.7;
    /// Above 0, how hard the tone is pushed into soft clipping.
    double drive = 0;

    /// For an engine: how hard each cylinder fires, and how much of a firing is noise.
    std::vector<double> cylinders = {1};
    double roughness = 0.3;
};

/// The tones together, playing a note of `hertz` held for `seconds`. The seed picks the noise.
Signal RenderTones(const std::vector<Tone>& tones, double hertz, double seconds, std::uint64_t seed);

}  // namespace bake
