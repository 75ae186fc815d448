#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/subscription.hpp"

namespace base {
namespace detail {

/// The handlers of one event. Shared with running raises, so that the event may die during its own raise.
class HandlerList {
public:
    class Slot : public Connection {
    public:
        void Disconnect() final;
        bool IsConnected() const final { return list_ != nullptr; }

    private:
        friend class HandlerList;
        virtual void DropHandler() = 0;

        HandlerList* list_ = nullptr;
    };

    /// While one of these lives, disconnected slots keep their place and their handler.
    class RaiseScope {
    public:
        explicit RaiseScope(std::shared_ptr<HandlerList> list) : list(std::move(list)) {
            ++this->list->raiseDepth_;
        }
        RaiseScope(const RaiseScope&) = delete;
        ~RaiseScope() {
            if (--list->raiseDepth_ == 0 && list->hasDisconnected_) list->Sweep();
        }

        const std::shared_ptr<HandlerList> list;
    };

    Subscription Add(std::shared_ptr<Slot> slot);
    void DisconnectAll();
    std::size_t CountConnected() const;

    std::size_t GetSize() const { return slots_.size(); }
    Slot& GetSlot(std::size_t index) const { return *slots_[index]; }

private:
    void Sweep();

    std::vector<std::shared_ptr<Slot>> slots_;
    int raiseDepth_ = 0;
    bool hasDisconnected_ = false;
};

}  // namespace detail

/// Calls its handlers in the order in which they subscribed. For the main thread only.
///
/// A handler may do anything: one removed during a raise is skipped, one added waits for the next raise, and
/// destroying the event ends the raise. Raising allocates nothing.
template <typename... Arguments>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    /// The handler takes the event's arguments, or none at all.
    template <typename Handler>
    Subscription Subscribe(Handler handler) {
        if (!handlers_) handlers_ = std::make_shared<detail::HandlerList>();
        auto slot = std::make_shared<Slot>();
        if constexpr (std::is_invocable_v<Handler&, Arguments...>) {
            slot->handler = std::move(handler);
        } else {
            slot->handler = [handler = std::move(handler)](Arguments...) mutable { handler(); };
        }
        return handlers_->Add(std::move(slot));
    }

    void Raise(Arguments... arguments) const {
        if (!handlers_) return;
        const detail::HandlerList::RaiseScope scope(handlers_);
        for (std::size_t index = 0, count = scope.list->GetSize(); index < count; ++index) {
            auto& slot = static_cast<Slot&>(scope.list->GetSlot(index));
            if (slot.IsConnected()) slot.handler(arguments...);
        }
    }

    /// Disconnects every handler.
    void Clear() {
        if (const auto handlers = std::move(handlers_)) handlers->DisconnectAll();
    }

    std::size_t GetHandlerCount() const { return handlers_ ? handlers_->CountConnected() : 0; }

private:
    struct Slot final : detail::HandlerList::Slot {
        void DropHandler() override { std::exchange(handler, nullptr); }

        std::function<void(Arguments...)> handler;
    };

    std::shared_ptr<detail::HandlerList> handlers_;
};

}  // namespace base
