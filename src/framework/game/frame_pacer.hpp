#pragma once

#include <chrono>

namespace framework {

/// Turns the real time that passes into a number of fixed updates.
class FramePacer {
public:
    using Duration = std::chrono::nanoseconds;

    /// After a stall the game slows down rather than jumps.
    static constexpr int kMaxCatchUpUpdates = 5;

    explicit FramePacer(Duration step) : step_(step) {}

    /// The number of updates that are due now that this much more time has passed.
    int Advance(Duration elapsed);
    Duration GetTimeToNextUpdate() const { return step_ - owed_; }

private:
    Duration step_;
    Duration owed_{0};
};

}  // namespace framework
