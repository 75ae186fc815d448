#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace bake {

inline constexpr int kSampleRate = 44100;

/// One channel of samples; full scale is 1.
using Signal = std::vector<float>;
/// One signal for each channel, all of one length.
using Audio = std::vector<Signal>;

inline std::size_t ToSamples(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}
inline double ToGain(double decibels) {
    return std::pow(10.0, decibels / 20);
}
inline double ToDecibels(double gain) {
    return 20 * std::log10(gain);
}

/// Adds `source` to `target` from sample `start` on, lengthening `target` as needed.
void MixInto(Signal& target, std::span<const float> source, std::size_t start, double gain = 1);
void Amplify(Signal& signal, double gain);

/// The largest sample, as a gain.
double MeasurePeak(const Signal& signal);
/// How loud the loudest stretch of `window` seconds is, as a gain. Deep bass counts for less, as it does to
/// the ear.
double MeasureLoudness(const Signal& signal, double window);

/// The echoes of a small hall, without the sound itself; as long as the input. Each channel gets different
/// echoes.
Signal Reverberate(const Signal& input, int channel);

}  // namespace bake
