#include "framework/game/frame_pacer.hpp"

#include <algorithm>

namespace framework {
namespace {

/// On a 60 Hz display frames come a little early or late. Counted exactly, that jitter would now and then
/// give a frame no update and the next one two, which shows as a stutter; so an update may run this much
/// early.
constexpr std::chrono::milliseconds kJitter{2};

}  // namespace

int FramePacer::Advance(Duration elapsed) {
    owed_ = std::min(owed_ + elapsed, step_ * kMaxCatchUpUpdates);
    const auto due = static_cast<int>((owed_ + kJitter) / step_);
    owed_ -= step_ * due;
    return due;
}

}  // namespace framework
