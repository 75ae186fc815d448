#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace base {

/// Random numbers that are the same for the same seed on every machine. Not for secrets.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : state_(seed) {}

    /// The game's one source, for the main thread. It starts from a fresh seed; tests and tools set their
    /// own.
    static RandomSource& Shared();

    void Seed(std::uint64_t seed) { state_ = seed; }

    std::uint64_t NextBits();

    /// From 0 up to but not including `limit`; 0 when the range is empty.
    int Next(int limit) { return Next(0, limit); }
    /// From `first` up to but not including `limit`; `first` when the range is empty.
    int Next(int first, int limit);

    /// From 0 up to but not including 1.
    double NextDouble();
    float NextFloat();
    float NextFloat(float low, float high) { return low + (high - low) * NextFloat(); }
    bool NextBool() { return (NextBits() >> 63) != 0; }

    template <typename Range>
    void Shuffle(Range& items) {
        for (int left = static_cast<int>(std::size(items)); left > 1; --left) {
            std::iter_swap(std::begin(items) + (left - 1), std::begin(items) + Next(left));
        }
    }

    /// One item of a range that is not empty.
    template <typename Range>
    decltype(auto) Pick(Range& items) {
        return items[Next(static_cast<int>(std::size(items)))];
    }

private:
    std::uint64_t state_;
};

}  // namespace base
