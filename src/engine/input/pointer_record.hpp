#pragma once

#include <string>

#include "engine/prelude.hpp"
#include "engine/ui/element_ref.hpp"
#include "framework/math/vector2.hpp"

namespace engine {

enum class PointerKind { None = 0, Moved = 1, Pressed = 2, Released = 3 };

/// One finger on the screen, as the UI host routes it through the elements.
struct PointerRecord {
    PointerRecord(int id, PointerKind firstKind, Vector2 firstPosition)
        : pointerId(id), kind(firstKind), position(firstPosition) {}

    /// Drops the capture and frees the record for another finger.
    void Release();
    std::string ToString() const;

    /// Once set, this element gets the pointer's moves and its release wherever they happen.
    WeakElement capturedElement;
    int pointerId;
    PointerKind kind;
    Vector2 position;         ///< Virtual screen coordinates.
    bool handled = false;     ///< Set by a handler to end the routing of this event.
    bool active = true;       ///< The finger is down.
    bool cancelling = false;  ///< The UI host is ending the capture right now.
};

}  // namespace engine
