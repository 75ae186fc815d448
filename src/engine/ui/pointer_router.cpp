/*
 * Finds the record of the finger that an event belongs to and hands it to elements. Dispatch
 * tracks the record first, then follows its capture if it has one, or else searches the tree by
 * position. Both routes fill path_, which keeps elements alive while handlers run. current_ marks
 * the record in hand, so that handlers calling CancelOthers or CancelWithin do not end it by
 * mistake.
 */
#include "engine/ui/pointer_router.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>

#include "engine/core/logging/static_registry.hpp"
#include "engine/ui/ui_host.hpp"

namespace engine {
namespace {

bool IsCapturedWithin(const PointerRecord& record, const UiElement& element) {
    const UiElement* captured = record.capturedElement.Get();
    return captured == &element || element.ContainsDescendant(record.capturedElement);
}

/// Lets the capturing element, if there is one, drop its pressed state without a click.
void Cancel(PointerRecord& record) {
    UiElement* captured = record.capturedElement.Get();
    if (!captured) return;
    // Its handlers may open a popup, which cancels pointers in turn.
    if (std::exchange(record.cancelling, true)) return;
    const UiElementPtr keepAlive = captured->KeepAlive();
    captured->CancelPointer(record, false);
    record.capturedElement = nullptr;
    record.cancelling = false;
}

}  // namespace

void PointerRouter::Dispatch(int pointerId, PointerKind kind, Vector2 position) {
    PointerRecord& record = Track(pointerId, kind, position);
    current_ = &record;
    record.handled = false;
    if (UiElement* root = host_.GetInputRoot()) {
        if (record.capturedElement) {
            RouteCaptured(record, *root);
        } else {
            RouteFree(record, *root);
        }
    }
    path_.clear();
    current_ = nullptr;
    if (kind == PointerKind::Released) record.Release();
}

// A known finger keeps its record, and with it the capture, from event to event. Otherwise the
// first idle record is overwritten, and the list grows only when none is idle.
PointerRecord& PointerRouter::Track(int pointerId, PointerKind kind, Vector2 position) {
    for (PointerRecord& record : records_) {
        if (!record.active || record.pointerId != pointerId) continue;
        // A second press means that the release of the first got lost.
        if (kind == PointerKind::Pressed) Cancel(record);
        record.kind = kind;
        record.position = position;
        return record;
    }
    const auto idle = std::ranges::find(records_, false, &PointerRecord::active);
    if (idle == records_.end()) return records_.emplace_back(pointerId, kind, position);
    return *idle = PointerRecord(pointerId, kind, position);
}

void PointerRouter::RouteCaptured(PointerRecord& record, UiElement& root) {
    if (!IsCapturedWithin(record, root)) {
        // Logged before Cancel, which clears the capture that the name is read from.
        log_.WriteLine(fmt::format("'{}' no longer takes input and loses pointer {}",
                                   record.capturedElement->GetName(), record.pointerId));
        Cancel(record);
        record.handled = true;
        return;
    }

    for (UiElement* element = record.capturedElement.Get(); element; element = element->GetParent()) {
        path_.push_back(element->shared_from_this());
    }
    for (const auto& element : std::views::reverse(path_)) {
        // Ends the previews only: the captured element still gets the event below, so it can learn
        // of a release even while disabled.
        if (!element->IsVisible() || !element->IsEnabled()) break;
        element->OnPointerPreview(record);
        if (record.handled) return;
    }
    // A preview handler may have stolen or cleared the capture.
    if (UiElement* captured = record.capturedElement.Get()) {
        // The capture may now belong to an element outside the path, which needs an owner during
        // the call.
        path_.push_back(captured->KeepAlive());
        captured->OnPointer(record);
    }
}

// Preview lists parents before children and lower siblings before higher ones. If A holds A1, and
// B lies over both, it collects root, A, A1, B, and the way back runs B, A1, A, root.
void PointerRouter::RouteFree(PointerRecord& record, UiElement& root) {
    Preview(record, root.shared_from_this());
    for (const auto& element : std::views::reverse(path_)) {
        if (record.handled) return;
        if (IsReachable(*element)) element->OnPointer(record);
    }
}

void PointerRouter::Preview(PointerRecord& record, const UiElementPtr& element) {
    if (!element->HitTest(record.position) || !IsReachable(*element)) return;
    if (IsBusyWithAnotherPointer(*element, record)) return;
    path_.push_back(element);
    element->OnPointerPreview(record);

    // childCopies_ serves as a stack: if three children fill slots 0 to 2, a nested call starts at
    // 3 and cuts back to 3. Its growth may reallocate, hence the indices and the child moved into
    // a local.
    const std::size_t first = childCopies_.size();
    childCopies_.insert(childCopies_.end(), element->GetChildren().begin(), element->GetChildren().end());
    for (std::size_t index = first, end = childCopies_.size(); index < end && !record.handled; ++index) {
        const UiElementPtr child = std::move(childCopies_[index]);
        Preview(record, child);
    }
    childCopies_.resize(first);
}

/// Asked before each call, because an earlier handler may have hidden the element or switched the scene.
bool PointerRouter::IsReachable(UiElement& element) const {
    return element.IsVisible() && element.IsEnabled() && &element.GetRoot() == host_.GetTopLayer();
}

// Only direct children of the top layer can be busy. While one finger holds a button in a panel
// there, a second finger skips that whole panel but can still reach a neighbouring one.
bool PointerRouter::IsBusyWithAnotherPointer(const UiElement& element, const PointerRecord& record) const {
    if (element.GetParent() != host_.GetTopLayer() || element.AllowsMultiplePointers()) return false;
    return std::ranges::any_of(records_, [&](const PointerRecord& other) {
        return &other != &record && IsCapturedWithin(other, element);
    });
}

bool PointerRouter::IsDown(int pointerId) const {
    return std::ranges::any_of(records_, [pointerId](const PointerRecord& record) {
        return record.active && record.pointerId == pointerId;
    });
}

void PointerRouter::CancelOthers() {
    for (PointerRecord& record : records_) {
        if (&record != current_) Cancel(record);
    }
}

void PointerRouter::CancelWithin(const UiElement& element) {
    for (PointerRecord& record : records_) {
        // The release is already on its way to the handlers; cancelling here would raise it a
        // second time.
        const bool isBeingReleased = &record == current_ && record.kind == PointerKind::Released;
        if (!isBeingReleased && IsCapturedWithin(record, element)) Cancel(record);
    }
}

}  // namespace engine
