#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "base/event.hpp"

namespace base {

/// What awaiting a cancelled operation throws.
class OperationCancelled : public std::runtime_error {
public:
    OperationCancelled() : std::runtime_error("The operation was cancelled.") {}
};

/// Tells an operation that its result is no longer wanted. A default token is never cancelled.
class CancellationToken {
public:
    bool IsCancellationRequested() const { return state_ && state_->requested; }

    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCancelled();
    }

    /// Calls `handler` when the token is cancelled; at once if it is already.
    Subscription OnCancelled(std::function<void()> handler) const;

private:
    friend class CancellationSource;

    struct State {
        bool requested = false;
        Event<> Requested;
    };

    std::shared_ptr<State> state_;
};

/// Cancels the tokens that it gave out. Copies share them; destroying a source cancels nothing.
class CancellationSource {
public:
    CancellationSource() { token_.state_ = std::make_shared<CancellationToken::State>(); }

    CancellationToken GetToken() const { return token_; }
    bool IsCancellationRequested() const { return token_.IsCancellationRequested(); }
    void Cancel();

private:
    CancellationToken token_;
};

}  // namespace base
