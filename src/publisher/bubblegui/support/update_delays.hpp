#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "publisher/bubblegui/prelude.hpp"

namespace bubblegui {

/// The GUI's clock and its delayed calls. It counts the game's updates (60 a second), also while the GUI is
/// paused, so a delay means the same whatever the frame rate. Calls die with the object.
class UpdateDelays {
public:
    static constexpr double kUpdatesPerSecond = 60;

    UpdateDelays() = default;
    UpdateDelays(const UpdateDelays&) = delete;
    UpdateDelays& operator=(const UpdateDelays&) = delete;
    ~UpdateDelays();

    /// Runs `call` once `seconds` have passed, rounded up to whole updates; at the next update for 0.
    /// Calls that fall due together run in the order they were posted.
    Subscription PostAfter(double seconds, std::function<void()> call);

    /// One game update: the clock moves on and what is due runs.
    void Advance();

    /// The number of updates so far.
    std::int64_t GetNow() const { return now_; }
    std::size_t GetPendingCount() const;

private:
    struct Entry;

    std::int64_t now_ = 0;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace bubblegui
