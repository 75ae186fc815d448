#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "base/subscription.hpp"

namespace base {

/// The handles of one object: its subscriptions, timers and tasks.
/// Declare it as the last member, so that everything is disconnected before any other member is destroyed.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { Clear(); }

    /// Keeps a handle. Those that have ended are dropped along the way, so one-shot timers do not pile up.
    void operator+=(Subscription subscription);

    /// Disconnects everything, newest first. The lifetime can be used again afterwards.
    void Clear();

    /// Wraps a callback for an interface that returns no handle: it does nothing after `Clear`.
    template <typename Callback>
    auto Guard(Callback callback) {
        return [alive = Watch(), callback = std::move(callback)](auto&&... arguments) mutable {
            if (!alive.expired()) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    /// A token that expires at the next `Clear`.
    std::weak_ptr<void> Watch();

private:
    std::vector<Subscription> subscriptions_;
    std::shared_ptr<void> alive_;
};

}  // namespace base
