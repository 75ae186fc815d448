#pragma once

#include "engine/input/gesture_record.hpp"
#include "engine/ui/element_ref.hpp"

namespace engine {

/// The UI host's gesture handling: takes each gesture down the chain of elements under it as a preview and
/// back up again, unless one element has claimed the gestures for itself.
class GestureRouter {
public:
    /// Keeps the capture; the rest of the record is replaced.
    void Dispatch(UiElement* layer, const GestureRecord& gesture);
    void SetTarget(ElementRef element) { target_ = element.Get(); }
    /// Pointer routing shares the path with gestures: after a touch a captured gesture has no target below
    /// it.
    void ClearPath() { lastHit_ = nullptr; }

private:
    void RouteFree(UiElement& layer);

    GestureRecord record_;
    WeakElement target_;
    /// The deepest element under the last gesture that was not captured.
    WeakElement lastHit_;
};

}  // namespace engine
