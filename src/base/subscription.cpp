/*
 * Implements handles that end a connection once, however often or from wherever they are reset.
 */
#include "base/subscription.hpp"

namespace base {
namespace {

class UndoConnection final : public Connection {
public:
    explicit UndoConnection(std::function<void()> undo) : undo_(std::move(undo)) {}

    void Disconnect() override {
        // Emptying `undo_` before the call turns a repeated or nested Disconnect into a no-op,
        // while the local keeps the callable alive as it runs.
        if (auto undo = std::exchange(undo_, nullptr)) undo();
    }

    bool IsConnected() const override { return undo_ != nullptr; }

private:
    std::function<void()> undo_;
};

}  // namespace

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this == &other) return *this;
    // Disconnecting comes last, because it may destroy the owner of this handle.
    const Subscription previous(std::exchange(connection_, std::move(other.connection_)));
    return *this;
}

Subscription Subscription::OnReset(std::function<void()> undo) {
    return Subscription(std::make_shared<UndoConnection>(std::move(undo)));
}

void Subscription::Reset() {
    // The local keeps the connection alive until Disconnect returns, even if that destroys this
    // handle.
    if (const auto connection = std::move(connection_)) connection->Disconnect();
}

}  // namespace base
