#include "base/cancellation.hpp"

namespace base {

Subscription CancellationToken::OnCancelled(std::function<void()> handler) const {
    if (!state_) return {};
    if (!state_->requested) return state_->Requested.Subscribe(std::move(handler));
    handler();
    return {};
}

void CancellationSource::Cancel() {
    // A copy, because a handler may destroy this source.
    const auto state = token_.state_;
    if (!std::exchange(state->requested, true)) state->Requested.Raise();
}

}  // namespace base
