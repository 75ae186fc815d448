/*
 * Keeps the overlays sorted by level and then by id, and walks them by looking up the next rank in
 * the list at each step. Update and Draw climb from the bottom, and the header's Offer descends
 * from the top. Because a walk holds only a copy of an entry, an overlay may add or remove others,
 * or itself, during its call. Add, Remove and the two destructors keep each overlay's back pointer
 * in step with the list, so either side may be destroyed first.
 */
#include "framework/game/overlay_stack.hpp"

#include <algorithm>
#include <limits>
#include <tuple>

#include "framework/graphics/graphics_device.hpp"

namespace framework {

// Both sentinels have a null overlay, which is what ends the walks.
const OverlayStack::Entry OverlayStack::kAboveAll{std::numeric_limits<int>::max(),
                                                  std::numeric_limits<int>::max()};
const OverlayStack::Entry OverlayStack::kBelowAll{std::numeric_limits<int>::min(), 0};

Overlay::~Overlay() {
    if (stack_) stack_->Remove(*this);
}

OverlayStack::~OverlayStack() {
    for (const Entry& entry : entries_) entry.overlay->stack_ = nullptr;
}

void OverlayStack::Add(Overlay& overlay, int level) {
    if (overlay.stack_) overlay.stack_->Remove(overlay);
    overlay.stack_ = this;
    // Ids only grow, so inserting after the equals of a level keeps the list in rank order.
    entries_.insert(std::ranges::upper_bound(entries_, level, {}, &Entry::level),
                    {level, nextId_++, &overlay});
}

void OverlayStack::Remove(Overlay& overlay) {
    // An overlay that is not in this list keeps its pointer to the stack it is on.
    if (std::erase_if(entries_, [&overlay](const Entry& entry) { return entry.overlay == &overlay; }) > 0) {
        overlay.stack_ = nullptr;
    }
}

bool OverlayStack::HasModal() const {
    return std::ranges::any_of(entries_, [](const Entry& entry) { return entry.overlay->IsModal(); });
}

void OverlayStack::Update(const GameTime& gameTime) {
    for (Entry entry = Above(kBelowAll); entry.overlay; entry = Above(entry)) entry.overlay->Update(gameTime);
}

void OverlayStack::Draw(GraphicsDevice& device) {
    for (Entry entry = Above(kBelowAll); entry.overlay; entry = Above(entry)) {
        entry.overlay->Draw(device);
        device.ResetState();
    }
}

Overlay* OverlayStack::Find(int id) const {
    const auto entry = std::ranges::find(entries_, id, &Entry::id);
    return entry == entries_.end() ? nullptr : entry->overlay;
}

OverlayStack::Entry OverlayStack::Below(const Entry& entry) const {
    const auto next = std::find_if(entries_.rbegin(), entries_.rend(), [&entry](const Entry& other) {
        return std::tie(other.level, other.id) < std::tie(entry.level, entry.id);
    });
    return next == entries_.rend() ? kBelowAll : *next;
}

OverlayStack::Entry OverlayStack::Above(const Entry& entry) const {
    const auto next = std::ranges::find_if(entries_, [&entry](const Entry& other) {
        return std::tie(other.level, other.id) > std::tie(entry.level, entry.id);
    });
    return next == entries_.end() ? kAboveAll : *next;
}

}  // namespace framework
