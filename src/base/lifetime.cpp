#include "base/lifetime.hpp"

namespace base {

void Lifetime::operator+=(Subscription subscription) {
    if (subscriptions_.size() == subscriptions_.capacity()) {
        std::erase_if(subscriptions_, [](const Subscription& kept) { return !kept.IsConnected(); });
    }
    subscriptions_.push_back(std::move(subscription));
}

void Lifetime::Clear() {
    alive_.reset();
    // Moved out first: disconnecting runs destructors, which may add to this lifetime or destroy it.
    auto ending = std::exchange(subscriptions_, {});
    while (!ending.empty()) ending.pop_back();
}

std::weak_ptr<void> Lifetime::Watch() {
    if (!alive_) alive_ = std::make_shared<char>();
    return alive_;
}

}  // namespace base
