/*
 * Disconnecting a handler silences it at once by clearing its slot's `list_`, but erasing the slot
 * waits until no raise is running, because raises walk `slots_` by index.
 */
#include "base/event.hpp"

#include <algorithm>

namespace base::detail {

void HandlerList::Slot::Disconnect() {
    // Cleared first, so a second call finds null and does nothing.
    HandlerList* list = std::exchange(list_, nullptr);
    if (!list) return;
    list->hasDisconnected_ = true;
    if (list->raiseDepth_ == 0) list->Sweep();
}

Subscription HandlerList::Add(std::shared_ptr<Slot> slot) {
    slot->list_ = this;
    slots_.push_back(slot);
    return Subscription(std::move(slot));
}

void HandlerList::DisconnectAll() {
    for (const auto& slot : slots_) slot->list_ = nullptr;
    hasDisconnected_ = true;
    if (raiseDepth_ == 0) Sweep();
}

std::size_t HandlerList::CountConnected() const {
    return std::ranges::count_if(slots_, [](const auto& slot) { return slot->IsConnected(); });
}

void HandlerList::Sweep() {
    hasDisconnected_ = false;
    std::vector<std::shared_ptr<Slot>> removed;
    std::erase_if(slots_, [&](const std::shared_ptr<Slot>& slot) {
        if (slot->IsConnected()) return false;
        // Keeps the slot alive past its erasure, so that no handler is destroyed while `slots_` is
        // being changed.
        removed.push_back(slot);
        return true;
    });
    // Last, and without touching this list again: what a handler captured may own the event.
    for (const auto& slot : removed) slot->DropHandler();
}

}  // namespace base::detail
