#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace base {

/// Something that will call back later: an event handler, a timer, a posted call, a running task.
class Connection {
public:
    virtual ~Connection() = default;

    /// Makes sure that it never calls back again. Must be safe to repeat, and to call from the callback.
    virtual void Disconnect() = 0;

    /// False once it is disconnected or has run to its end.
    virtual bool IsConnected() const = 0;
};

/// The handle of a connection, which it disconnects when destroyed or assigned to.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Reset(); }

    /// A handle that runs `undo` when it is reset or destroyed.
    static Subscription OnReset(std::function<void()> undo);

    /// Disconnects now and leaves the handle empty.
    void Reset();

    bool IsConnected() const { return connection_ && connection_->IsConnected(); }

private:
    std::shared_ptr<Connection> connection_;
};

}  // namespace base
