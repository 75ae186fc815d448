#pragma once

#include <limits>

#include "engine/geometry/point_location.hpp"
#include "engine/prelude.hpp"
#include "framework/math/vector2.hpp"

namespace engine {

/// The infinite line a·x + b·y + c = 0. Construction scales (a, b) to the unit normal, so the left side
/// is a point's signed distance. A zero normal gives non-finite coefficients, not an error.
struct Line2D {
    /// Both coordinates of the crossing of parallel lines.
    static constexpr float kNoCrossing = std::numeric_limits<float>::lowest();

    float a;
    float b;
    float c;

    Line2D(float xFactor, float yFactor, float constant);
    static Line2D FromNormal(Vector2 normal, Vector2 point);
    /// The normal is the direction from `p1` to `p2` turned by +90 degrees.
    static Line2D FromPoints(Vector2 p1, Vector2 p2);

    Vector2 GetNormal() const { return {a, b}; }

    Vector2 Intersect(const Line2D& other) const;
    static Vector2 Intersect(const Line2D& first, const Line2D& second) { return first.Intersect(second); }
    /// The crossing of the line through `p1` and `p2` with the line through `p3` and `p4`.
    static Vector2 Intersect(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4);

    PointLocation Classify(Vector2 point, float tolerance = kGeometryTolerance) const;

    /// The parallel line; a positive distance moves it against the normal.
    [[nodiscard]] Line2D Offset(float distance) const;
};

}  // namespace engine
