#pragma once

#include <array>
#include <cstddef>

namespace engine {

/// Works out the frame rate of the last half second, at most five times a second so that it can be read.
class FrameRateCounter {
public:
    void AddSample(float seconds);
    float GetFrameRate();

private:
    static constexpr std::size_t kCapacity = 256;

    /// A ring of the latest frame durations.
    std::array<float, kCapacity> samples_{};
    std::size_t addedCount_ = 0;
    float frameRate_ = 0;
    float secondsSinceComputed_ = 0;
};

}  // namespace engine
