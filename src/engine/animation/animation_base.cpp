/*
 * Decides whether an animation still runs at a given time and where in a pass that time falls.
 */
#include "engine/animation/animation_base.hpp"

#include <cstdint>
#include <utility>

namespace engine {

AnimationBase::AnimationBase(std::string name, TimeSpan duration, RepeatMode repeatMode)
    : name_(std::move(name)), duration_(duration), repeatMode_(repeatMode) {}

bool AnimationBase::IsRunningAt(TimeSpan time) const {
    return time >= TimeSpan() && (repeatMode_ != RepeatMode::Once || time <= duration_);
}

TimeSpan AnimationBase::ToPassTime(TimeSpan time) const {
    // A duration of zero must not reach the division below.
    if (repeatMode_ == RepeatMode::Once || duration_ <= TimeSpan() || time <= duration_) return time;
    // The one tick less puts a multiple at the end of its pass. With 100 ticks, 200 gives one
    // finished pass and 100 within it; ping-pong turns that into 0.
    const std::int64_t finishedPasses = (time.GetTicks() - 1) / duration_.GetTicks();
    const TimeSpan inPass = time - duration_ * finishedPasses;
    const bool backwards = repeatMode_ == RepeatMode::PingPong && finishedPasses % 2 == 1;
    return backwards ? duration_ - inPass : inPass;
}

}  // namespace engine
