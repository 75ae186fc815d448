#pragma once

#include "engine/input/gesture_record.hpp"

namespace engine {

/// A gesture on its way through the elements.
struct GestureHit {
    GestureRecord& gesture;
    UiElement* target;     ///< The deepest element under the gesture; may be null.
    bool handled = false;  ///< Set by a handler to end the routing.
};

}  // namespace engine
