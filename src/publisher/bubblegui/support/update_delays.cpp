/*
 * Keeps delayed calls with the update number at which they are due, and runs them from `Advance`.
 * Each entry is shared, so that a call can be disconnected while it waits or while others run.
 */
#include "publisher/bubblegui/support/update_delays.hpp"

#include <algorithm>
#include <cmath>

namespace bubblegui {

struct UpdateDelays::Entry final : Connection {
    void Disconnect() override { call = nullptr; }
    bool IsConnected() const override { return call != nullptr; }

    std::int64_t dueAt = 0;
    std::function<void()> call;
};

UpdateDelays::~UpdateDelays() {
    // A running `Advance` may still hold entries in its own list, so their calls are dropped here
    // explicitly.
    for (const auto& entry : entries_) entry->Disconnect();
}

Subscription UpdateDelays::PostAfter(double seconds, std::function<void()> call) {
    auto entry = std::make_shared<Entry>();
    const double updates =
        std::isfinite(seconds) ? std::ceil(std::max(seconds, 0.0) * kUpdatesPerSecond - 1e-9) : 0;
    entry->dueAt = now_ + std::max<std::int64_t>(1, static_cast<std::int64_t>(updates));
    entry->call = std::move(call);
    entries_.push_back(entry);
    return Subscription(entry);
}

void UpdateDelays::Advance() {
    ++now_;
    // Calls posted by a running call wait at least one update, because they are due after `now_`.
    std::vector<std::shared_ptr<Entry>> due;
    // Collected before any call runs, because a call may post another and so change `entries_`.
    for (const auto& entry : entries_) {
        if (entry->IsConnected() && entry->dueAt <= now_) due.push_back(entry);
    }
    std::erase_if(entries_, [&](const auto& entry) { return !entry->IsConnected() || entry->dueAt <= now_; });
    const std::weak_ptr<bool> alive = alive_;
    for (const auto& entry : due) {
        if (alive.expired()) return;          // a call destroyed the clock and its owner
        if (!entry->IsConnected()) continue;  // disconnected by a call before it
        // Moved out and cleared first, so the entry already reads as disconnected, and a call that
        // disconnects itself does not destroy the function being run.
        auto call = std::move(entry->call);
        entry->call = nullptr;
        call();
    }
}

std::size_t UpdateDelays::GetPendingCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& entry) { return entry->IsConnected(); }));
}

}  // namespace bubblegui
