#pragma once

#include "publisher/bubblegui/geometry.hpp"

namespace bubblegui {

/// A finger on the bubble view, in the view's points with y downwards.
struct ViewTouch {
    Point2f location;
    /// Where it was at the step before; the same as `location` when it has not moved.
    Point2f previousLocation;
};

enum class GestureKind { Tap, Pan, LongPress, Swipe };

/// As the states count them.
enum class GestureState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };

/// A gesture over the bubble view, in the view's points with y downwards. A handler may set `translation`
/// back to zero; the next delivery then brings the movement since.
struct Gesture {
    GestureKind kind = GestureKind::Tap;
    GestureState state = GestureState::Possible;
    Point2f location;
    /// For a pan: the movement since the pan began or since a handler last set it to zero.
    Point2f translation;
};

}  // namespace bubblegui
