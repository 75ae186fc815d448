/*
 * Delivers each gesture to the element in target_, else to the capturing element, else along the
 * path of visible children under the gesture's position. On that path previews run from the
 * outermost element inwards and the main handlers run back outwards, until one marks the hit as
 * handled.
 */
#include "engine/ui/gesture_router.hpp"

#include <ranges>
#include <vector>

#include "engine/ui/gesture_hit.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

void GestureRouter::Dispatch(UiElement* layer, const GestureRecord& gesture) {
    // The capture must outlive the record that the next line overwrites.
    const WeakElement captured = record_.capturedElement;
    record_ = gesture;
    record_.capturedElement = captured;
    if (!layer) return;

    if (UiElement* target = target_.Get()) {
        const UiElementPtr keepAlive = target->KeepAlive();
        GestureHit hit{record_, target};
        target->OnGesture(hit);
    } else if (captured) {
        const UiElementPtr keepAlive = captured->KeepAlive();
        GestureHit hit{record_, lastHit_.Get()};
        captured->OnGesturePreview(hit);
        if (!hit.handled && captured) captured->OnGesture(hit);
    } else {
        RouteFree(*layer);
    }
}

void GestureRouter::RouteFree(UiElement& layer) {
    std::vector<UiElementPtr> path;
    UiElement* element = &layer;
    while ((element = element->GetVisibleChildAt(record_.position.x, record_.position.y))) {
        // Shared pointers keep the whole path alive even if a handler removes some of its
        // elements.
        path.push_back(element->shared_from_this());
    }
    lastHit_ = path.empty() ? nullptr : path.back().get();

    GestureHit hit{record_, lastHit_.Get()};
    for (const auto& step : path) {
        if (!hit.handled) step->OnGesturePreview(hit);
    }
    for (const auto& step : std::views::reverse(path)) {
        if (!hit.handled) step->OnGesture(hit);
    }
}

}  // namespace engine
