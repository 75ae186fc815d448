#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.hpp"
#include "base/state_file.hpp"
#include "host/prelude.hpp"

namespace host {

struct Notification {
    std::string text;
    std::string tag;
    DateTime dueUtc;
};

/// Reminders. Nothing runs while the game is closed, so one that falls due then is found at the next start.
class NotificationCentre {
public:
    NotificationCentre();

    /// One has fallen due while the game runs.
    Event<const Notification&> Received;

    bool IsAuthorized();
    /// Asks the player the first time only. The answer comes from the main-thread queue or from the prompt.
    void RequestAuthorization(std::function<void(bool)> completion);

    /// One with the same tag is replaced.
    void Schedule(const Notification& notification);
    void CancelAll();
    std::vector<Notification> GetScheduled();

    /// Removes all that are due, and answers the latest.
    std::optional<Notification> TakeDue();

private:
    void Answer(bool allowed, const std::function<void(bool)>& completion);
    void WatchTheClock();
    void SaveSoon();
    void Save();

    StateFile state_;
    bool asking_ = false;
    Subscription saving_;
    Lifetime lifetime_;
};

}  // namespace host
