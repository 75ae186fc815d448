/*
 * Averages the newest frame durations on demand, and returns the previous result until enough
 * sampled time has passed.
 */
#include "engine/scene/frame_rate_counter.hpp"

#include <algorithm>

namespace engine {
namespace {

constexpr float kRefreshSeconds = 0.2f;
constexpr float kWindowSeconds = 0.5f;

}  // namespace

void FrameRateCounter::AddSample(float seconds) {
    samples_[addedCount_++ % kCapacity] = seconds;
    secondsSinceComputed_ += seconds;
}

float FrameRateCounter::GetFrameRate() {
    if (secondsSinceComputed_ < kRefreshSeconds) return frameRate_;
    secondsSinceComputed_ = 0;

    const std::size_t held = std::min(addedCount_, kCapacity);
    std::size_t count = 0;
    // Sums back from the newest sample: two samples of 0.25 s fill the window and give 2 / 0.5 =
    // 4.
    float seconds = 0;
    while (count < held && seconds < kWindowSeconds) seconds += samples_[(addedCount_ - ++count) % kCapacity];
    frameRate_ = seconds == 0 ? 0 : static_cast<float>(count) / seconds;
    return frameRate_;
}

}  // namespace engine
