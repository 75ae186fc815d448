/*
 * Keeps the open popups of a layer in two stacks and numbers the depths of everything in the
 * layer. Push and Pop change the stacks and invalidate the depth; AssignDepths then numbers the
 * children, the normal popups and the top-most popups, in that order. ComputeDepthSpan has to
 * count the popups just as AssignDepths spaces them, or layers would overlap.
 */
#include "engine/ui/element_group.hpp"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/debug_assert.hpp"

namespace engine {
namespace {

UiElement* TopOf(const std::vector<UiElementPtr>& stack) {
    return stack.empty() ? nullptr : stack.back().get();
}

}  // namespace

bool ElementGroup::IsTop(ElementRef element) const {
    return element && (element.Get() == TopOf(topMostStack_) || element.Get() == TopOf(normalStack_));
}

bool ElementGroup::IsStacked(ElementRef element) const {
    const auto isIt = [element](const UiElementPtr& open) { return open.get() == element.Get(); };
    return std::ranges::any_of(normalStack_, isIt) || std::ranges::any_of(topMostStack_, isIt);
}

UiElement* ElementGroup::GetTop(bool preferTopMost) const {
    return TopOf(preferTopMost && !topMostStack_.empty() ? topMostStack_ : normalStack_);
}

void ElementGroup::Push(UiElementPtr element, bool topMost) {
    // A popup that was hidden instead of closed is still here, and a second entry could never be popped.
    std::erase(normalStack_, element);
    std::erase(topMostStack_, element);
    (topMost ? topMostStack_ : normalStack_).push_back(std::move(element));
    InvalidateDepth();
}

void ElementGroup::Pop(ElementRef element) {
    if (!IsTop(element)) {
        DebugFail(
            fmt::format("'{}' is not the top popup of '{}'", element ? element->GetName() : "", GetName()));
        return;
    }
    (element.Get() == TopOf(topMostStack_) ? topMostStack_ : normalStack_).pop_back();
    InvalidateDepth();
}

float ElementGroup::AssignDepths(float start) {
    // Stores the new start and compares it with the old one: when a layer below grows or shrinks,
    // this layer must be renumbered even if nothing in it changed.
    const bool layersBelowChanged = std::exchange(assignedStart_, start) != start;
    if (TakeChildDepthsDirty() || layersBelowChanged) {
        float depth = AssignChildDepths(start);
        for (const auto* stack : {&normalStack_, &topMostStack_}) {
            for (const auto& popup : *stack) {
                // If the children end at 10, a popup with span 3 gets depth 11 and moves the
                // counter to 14, so the next popup gets 15.
                popup->SetDepth(depth + 1);
                depth += 1 + popup->GetDepthSpan();
            }
        }
    }
    return GetDepthSpan();
}

float ElementGroup::ComputeDepthSpan() {
    float span = UiElement::ComputeDepthSpan();
    // The extra 1 is the step in front of each popup: spans of 3 and 2 add 7 in all.
    for (const auto& popup : normalStack_) span += 1 + popup->GetDepthSpan();
    for (const auto& popup : topMostStack_) span += 1 + popup->GetDepthSpan();
    return span;
}

UiElementPtr ElementGroup::CreateInstance() const {
    return std::make_shared<ElementGroup>();
}

}  // namespace engine
