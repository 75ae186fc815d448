/*
 * Derives all its numbers from one 64-bit state that each draw advances, so an added or removed
 * draw changes everything after it.
 */
#include "base/random_source.hpp"

#include <random>

namespace base {

RandomSource& RandomSource::Shared() {
    static RandomSource shared([] {
        std::random_device device;
        return std::uint64_t{device()} << 32 | device();
    }());
    return shared;
}

// SplitMix64. The standard distributions differ between libraries, so the ranges below are ours too.
std::uint64_t RandomSource::NextBits() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

int RandomSource::Next(int first, int limit) {
    // An empty range uses up no draw.
    if (limit <= first) return first;
    // Subtracted in 64 bits: from -2000000000 to 2000000000 is 4000000000, too much for an `int`.
    const auto range = static_cast<std::uint64_t>(std::int64_t{limit} - first);
    return static_cast<int>(first + static_cast<std::int64_t>(NextBits() % range));
}

double RandomSource::NextDouble() {
    // Keeps 53 bits, as many as a `double` holds exactly, so the result cannot round up to 1.
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

float RandomSource::NextFloat() {
    return static_cast<float>(NextBits() >> 40) * 0x1p-24f;
}

}  // namespace base
