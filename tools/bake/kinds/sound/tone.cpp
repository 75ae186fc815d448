/*
 * Renders a list of tones into one signal. Each tone runs an oscillator through optional soft
 * clipping and a filter, shapes it with an envelope and is mixed in at its own start. The two Tune
 * methods set pitch and cutoff at the start of each block, and Next and Pass then run once a
 * sample, so tuning has to come first. Phase and filter state last for one tone and carry over
 * from block to block, which keeps the wave whole where blocks meet.
 */
#include "bake/kinds/sound/tone.hpp"

#include <algorithm>
#include <numbers>

#include "base/random_source.hpp"

namespace bake {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
/// Pitch, filter and envelope change slowly, so they are worked out once for this many samples.
constexpr std::size_t kBlock = 16;
// Stays below half the sample rate, where the tangent in Filter::Tune has no bound. Harmonics of a
// plucked string from here up are left out.
constexpr double kHighestCutoff = kSampleRate * 0.45;

constexpr int kPluckHarmonics = 10;
/// Where the string is plucked, as a part of its length, and how much faster each harmonic dies, per second.
constexpr double kPluckPoint = 0.19;
constexpr double kPluckDamping = 2.2;
/// How far a cylinder's bang has died away when the next one fires, and how often it rings meanwhile.
constexpr double kFiringDecay = 4.5;
constexpr double kFiringRings = 3;
/// A higher ring, without which small speakers would hardly play an engine.
constexpr double kRaspRings = 8;
constexpr double kRaspLevel = 0.8;

// Reads a curve at a progress from 0 to 1, moving by equal ratios between its points: {100, 400}
// at 0.5 gives 100 * 4^0.5 = 200. From 1 on the last value holds, which also keeps `index + 1`
// inside the curve. The curve must not be empty, nor the progress negative.
double Follow(const Curve& curve, double progress) {
    if (curve.size() == 1 || progress >= 1) return curve.back();
    const double position = progress * static_cast<double>(curve.size() - 1);
    const auto index = static_cast<std::size_t>(position);
    return curve[index] * std::pow(curve[index + 1] / curve[index], position - static_cast<double>(index));
}

/// A rise and a fall of equal length add up to 1, which is what joins a loop.
double SmoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

/// Rounds the jump of a saw or square wave, which would otherwise alias.
double SoftenJump(double phase, double step) {
    // Right after the jump this is -1, which lifts a saw from -1 to 0; just before it, nearly 1
    // brings the saw down from 1 to 0. The jump is so spread over one sample on either side.
    if (phase < step) return -(1 - phase / step) * (1 - phase / step);
    if (phase > 1 - step) return (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
    return 0;
}

class Oscillator {
public:
    // A saw starts half way up, where it is at rest.
    Oscillator(const Tone& tone, std::uint64_t seed)
        : tone_(tone), random_(seed), cycles_(tone.wave == Wave::Saw ? 0.5 : 0) {}

    void Tune(double hertz, double time) {
        step_ = hertz / kSampleRate;
        modulation_ = tone_.modulatorDepth * std::exp(-time / tone_.modulatorDecay);
        if (tone_.wave != Wave::Pluck) return;
        for (int k = 1; k <= kPluckHarmonics; ++k) {
            // A string hardly sounds the harmonics that rest near the plucked point: the fifth
            // gets sin(0.95 pi) / 5, about 0.03, against 0.56 for the first.
            const double weight = std::sin(k * kPluckPoint * std::numbers::pi) / k;
            // The first harmonic does not fade here and is left to the envelope; the third is down
            // to e^-4.4, about 0.01, after a second.
            harmonics_[k - 1] =
                k * hertz < kHighestCutoff ? weight * std::exp(-time * kPluckDamping * (k - 1)) : 0;
        }
    }

    double Next() {
        // Whole cycles are counted, not just the phase: Firing picks its cylinder by them, and a
        // modulator whose ratio is not whole would start afresh each cycle without them.
        cycles_ += step_;
        const double phase = cycles_ - std::floor(cycles_);
        switch (tone_.wave) {
            case Wave::Sine: return Sine(phase);
            case Wave::Triangle: return 1 - 4 * std::abs(phase - 0.5);
            case Wave::Saw: return Saw(phase);
            // Two saws half a cycle apart cancel each other's slope: at phase 0.25 this is -0.5 -
            // 0.5 = -1, at 0.75 it is 0.5 + 0.5 = 1. Each saw softens one of the two edges.
            case Wave::Square: return Saw(phase) - Saw(phase < 0.5 ? phase + 0.5 : phase - 0.5);
            case Wave::Noise: return Noise();
            case Wave::Pluck: return Pluck(phase);
            case Wave::Engine: return Firing(phase);
        }
        return 0;
    }

private:
    double Noise() { return random_.NextDouble() * 2 - 1; }
    double Saw(double phase) const { return 2 * phase - 1 - SoftenJump(phase, step_); }

    double Sine(double phase) const {
        const double bend =
            modulation_ == 0 ? 0 : modulation_ * std::sin(kTurn * cycles_ * tone_.modulatorRatio);
        return std::sin(kTurn * phase + bend);
    }

    double Pluck(double phase) const {
        // Each harmonic's sine follows from the two below it.
        const double twiceCosine = 2 * std::cos(kTurn * phase);
        double below = 0;
        double sine = std::sin(kTurn * phase);
        double sum = 0;
        for (const double weight : harmonics_) {
            sum += weight * sine;
            // sin((k+1)a) = 2 cos(a) sin(ka) - sin((k-1)a). The new sine is worked out from the
            // old pair before `below` takes over the old sine.
            below = std::exchange(sine, twiceCosine * sine - below);
        }
        return sum;
    }

    double Firing(double phase) {
        // One cycle is one firing and the cylinders take turns: with {1, 0.6}, cycle 4 fires at 1
        // and cycle 5 at 0.6. The list must not be empty, since its size is the divisor.
        const double strength = tone_.cylinders[static_cast<std::size_t>(cycles_) % tone_.cylinders.size()];
        const double bang = std::sin(kTurn * phase * kFiringRings) +
                            kRaspLevel * std::sin(kTurn * phase * kRaspRings) + tone_.roughness * Noise();
        return strength * std::exp(-phase * kFiringDecay) * bang;
    }

    const Tone& tone_;
    base::RandomSource random_;
    double cycles_;
    double step_ = 0;
    double modulation_ = 0;
    double harmonics_[kPluckHarmonics] = {};
};

/// A two-pole state-variable filter, which stays stable while its cutoff moves.
class Filter {
public:
    explicit Filter(const Tone& tone) : kind_(tone.filter), damping_(1 / tone.resonance) {}

    void Tune(double cutoff) {
        warp_ = std::tan(std::numbers::pi * std::min(cutoff, kHighestCutoff) / kSampleRate);
    }

    double Pass(double input) {
        if (kind_ == FilterKind::None) return input;
        // The high output depends on the band and low outputs of the same sample; solving for it
        // in one step avoids a delay in the loop.
        const double high =
            (input - (damping_ + warp_) * bandState_ - lowState_) / (1 + warp_ * (warp_ + damping_));
        const double band = warp_ * high + bandState_;
        const double low = warp_ * band + lowState_;
        bandState_ = warp_ * high + band;
        lowState_ = warp_ * band + low;
        return kind_ == FilterKind::LowPass ? low : kind_ == FilterKind::BandPass ? band : high;
    }

private:
    FilterKind kind_;
    double damping_;
    double warp_ = 0;
    double bandState_ = 0;
    double lowState_ = 0;
};

double GetEnvelope(const Tone& tone, double time, double held) {
    const double body = tone.decay > 0 ? std::lerp(tone.sustain, 1.0, std::exp(-time / tone.decay)) : 1;
    const double tremolo = 1 - tone.tremoloDepth * (1 - std::cos(kTurn * tone.tremoloHertz * time)) / 2;
    // Rise and fall are multiplied, so a note let go during its attack fades from the level it has
    // reached, without a jump.
    return tone.level * body * tremolo * SmoothStep(time / tone.attack) *
           SmoothStep(1 - (time - held) / tone.release);
}

Signal RenderTone(const Tone& tone, double hertz, double held, std::uint64_t seed) {
    Oscillator oscillator(tone, seed);
    Filter filter(tone);
    // Rounded up to whole blocks, so that the inner loop ends exactly at the end of the signal:
    // 100 samples become (100 / 16 + 1) * 16 = 112.
    Signal signal((ToSamples(held + tone.release) / kBlock + 1) * kBlock);
    double envelope = 0;
    for (std::size_t first = 0; first < signal.size(); first += kBlock) {
        const double time = static_cast<double>(first) / kSampleRate;
        const double progress = time / tone.glide.value_or(held);
        const double pitch =
            tone.hertz.empty() ? hertz * Follow(tone.ratio, progress) : Follow(tone.hertz, progress);
        oscillator.Tune(pitch * (1 + tone.vibratoDepth * std::sin(kTurn * tone.vibratoHertz * time)), time);
        if (tone.filter != FilterKind::None) filter.Tune(Follow(tone.cutoff, progress));

        // The envelope moves in a straight line to its value at the end of the block. Stepping
        // once a block instead would be heard as a buzz.
        const double slope =
            (GetEnvelope(tone, time + double{kBlock} / kSampleRate, held) - envelope) / kBlock;
        for (std::size_t i = first; i < first + kBlock; ++i) {
            const double raw = oscillator.Next();
            signal[i] = static_cast<float>(envelope *
                                           filter.Pass(tone.drive > 0 ? std::tanh(raw * tone.drive) : raw));
            envelope += slope;
        }
    }
    return signal;
}

}  // namespace

Signal RenderTones(const std::vector<Tone>& tones, double hertz, double seconds, std::uint64_t seed) {
    // Each tone draws its own seed in list order, so two noise tones differ, and a tone added at
    // the end leaves the seeds of the others as they were.
    base::RandomSource seeds(seed);
    Signal sum;
    for (const Tone& tone : tones) {
        MixInto(sum, RenderTone(tone, hertz, tone.length.value_or(seconds), seeds.NextBits()),
                ToSamples(tone.start));
    }
    return sum;
}

}  // namespace bake
