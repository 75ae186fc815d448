/*
 * Mixes, scales, measures and reverberates plain sample buffers for the rest of the sound code.
 * MixInto and Amplify change their buffer in place, and the two measures give the gains that
 * callers divide by to level a sound. Reverberate sums parallel echo lines into a fresh buffer,
 * then sends that through the diffusers one after another. Nothing is kept between calls, so equal
 * input gives equal output.
 */
#include "bake/kinds/sound/signal.hpp"

#include <algorithm>
#include <numbers>

namespace bake {
namespace {

constexpr double kBassCornerHz = 140;

// Delays in samples, all prime so that their echoes never pile up.
constexpr int kEchoDelays[] = {1109, 1237, 1361, 1483, 1613, 1747};
constexpr int kDiffuserDelays[] = {547, 389, 211};
constexpr int kChannelSpread = 30;
constexpr float kEchoFeedback = 0.8f;
constexpr float kEchoDamping = 0.35f;
constexpr float kEchoGain = 0.14f;
constexpr float kDiffusion = 0.55f;
/// Keeps a dying echo out of the denormal numbers, which are very slow.
constexpr float kNoiseFloor = 1e-15f;

void AddEchoes(Signal& output, const Signal& input, std::size_t delay) {
    Signal line(delay);
    float damped = 0;
    for (std::size_t i = 0, slot = 0; i < input.size(); ++i) {
        damped += (line[slot] - damped) * (1 - kEchoDamping);
        output[i] += line[slot] * kEchoGain;
        // The slot is read before this write, so a sample comes back exactly `delay` samples
        // later.
        line[slot] = input[i] + damped * kEchoFeedback + kNoiseFloor;
        if (++slot == delay) slot = 0;
    }
}

// An all-pass filter: it smears the echoes in time and leaves the balance of frequencies as it
// was.
void Diffuse(Signal& signal, std::size_t delay) {
    Signal line(delay);
    std::size_t slot = 0;
    for (float& sample : signal) {
        const float delayed = line[slot];
        line[slot] = sample + delayed * kDiffusion;
        sample = delayed - line[slot] * kDiffusion;
        if (++slot == delay) slot = 0;
    }
}

}  // namespace

void MixInto(Signal& target, std::span<const float> source, std::size_t start, double gain) {
    if (target.size() < start + source.size()) target.resize(start + source.size());
    for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * static_cast<float>(gain);
}

void Amplify(Signal& signal, double gain) {
    for (float& sample : signal) sample *= static_cast<float>(gain);
}

double MeasurePeak(const Signal& signal) {
    float peak = 0;
    for (const float sample : signal) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Keeps a running sum of squares over a ring of one window, which must cover at least one sample.
// The sum is divided by the whole window even when the signal is shorter: 0.1 s of steady sound in
// a 0.2 s window measures about 3 dB quieter than 0.2 s of it.
double MeasureLoudness(const Signal& signal, double window) {
    const double follow = 2 * std::numbers::pi * kBassCornerHz / kSampleRate;
    Signal recent(ToSamples(window));
    double bass = 0;
    double energy = 0;
    double most = 0;
    std::size_t slot = 0;
    for (const float sample : signal) {
        bass += (sample - bass + kNoiseFloor) * follow;
        energy -= recent[slot];
        recent[slot] = static_cast<float>((sample - bass) * (sample - bass));
        energy += recent[slot];
        most = std::max(most, energy);
        if (++slot == recent.size()) slot = 0;
    }
    return std::sqrt(most / static_cast<double>(recent.size()));
}

Signal Reverberate(const Signal& input, int channel) {
    Signal output(input.size());
    for (const int delay : kEchoDelays) AddEchoes(output, input, delay + channel * kChannelSpread);
    for (const int delay : kDiffuserDelays) Diffuse(output, delay + channel * kChannelSpread);
    return output;
}

}  // namespace bake
