#pragma once

#include "framework/math/vector2.hpp"
#include "host/prelude.hpp"

namespace host {

/// A rectangle in points, which are the units of the game's virtual screen.
struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Box Around(Vector2 centre, Vector2 size) {
        return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    }

    float GetRight() const { return x + width; }
    float GetBottom() const { return y + height; }
    Vector2 GetOrigin() const { return {x, y}; }
    Vector2 GetSize() const { return {width, height}; }
    Vector2 GetCentre() const { return GetOrigin() + GetSize() / 2; }
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < GetRight() && point.y >= y && point.y < GetBottom();
    }
    /// Smaller by `margin` on every side.
    Box Inset(float margin) const {
        return {x + margin, y + margin, width - 2 * margin, height - 2 * margin};
    }
};

/// How far a picture's border reaches in from each of its edges, in points. The border keeps its size when
/// the picture is stretched.
struct Insets {
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;

    bool operator==(const Insets&) const = default;
};

}  // namespace host
