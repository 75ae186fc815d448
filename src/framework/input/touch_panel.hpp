#pragma once

#include <span>

#include "framework/math/vector2.hpp"

namespace framework {

enum class TouchLocationState { Invalid = 0, Moved = 1, Pressed = 2, Released = 3 };

/// One finger, or the mouse with its left button down, in back-buffer pixels.
struct TouchLocation {
    int id = 0;
    TouchLocationState state = TouchLocationState::Invalid;
    Vector2 position;
};

/// Flags.
enum class GestureType {
    None = 0,
    Tap = 1,
    DragComplete = 2,
    Flick = 4,
    FreeDrag = 8,
    Hold = 16,
    HorizontalDrag = 32,
    Pinch = 64,
    PinchComplete = 128,
    DoubleTap = 256,
    VerticalDrag = 512,
};

constexpr GestureType operator|(GestureType a, GestureType b) {
    return static_cast<GestureType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr GestureType operator&(GestureType a, GestureType b) {
    return static_cast<GestureType>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr GestureType operator~(GestureType a) {
    return static_cast<GestureType>(~static_cast<int>(a));
}

struct GestureSample {
    GestureType type = GestureType::None;
    Vector2 position{};
    Vector2 position2{};
    Vector2 delta{};
    Vector2 delta2{};
};

struct TouchPanelCapabilities {
    bool isConnected = true;
    int maximumTouchCount = 10;
};

class TouchPanel {
public:
    static constexpr TouchPanelCapabilities GetCapabilities() { return {}; }

    /// This update's touches, valid until the next update. A touch is Pressed once, Moved in every update
    /// while it is held and Released once. When a touch has been read here, its release waits to be read too.
    static std::span<const TouchLocation> GetState();

    /// The game enables no gestures, so nothing recognises any: the queue holds only what InputHub was given.
    static GestureType GetEnabledGestures();
    static void SetEnabledGestures(GestureType gestures);
    static bool IsGestureAvailable();
    /// Throws std::logic_error when none is available.
    static GestureSample ReadGesture();
};

}  // namespace framework
