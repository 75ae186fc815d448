#pragma once

#include "engine/prelude.hpp"
#include "engine/ui/element_ref.hpp"
#include "framework/math/vector2.hpp"

namespace engine {

enum class GestureKind {
    None = 0,
    Tap = 1,
    DoubleTap = 2,
    Hold = 3,
    HorizontalDrag = 4,
    VerticalDrag = 5,
    FreeDrag = 6,
    Pinch = 7,
    Flick = 8,
    DragComplete = 9,
    PinchComplete = 10,
};

/// A recognised gesture in virtual screen units. The second position and delta belong to a pinch.
struct GestureRecord {
    /// Gets every gesture from now on, until a handler clears it again.
    WeakElement capturedElement;
    GestureKind kind = GestureKind::None;
    Vector2 position{};
    Vector2 position2{};
    Vector2 delta{};
    Vector2 delta2{};
};

}  // namespace engine
