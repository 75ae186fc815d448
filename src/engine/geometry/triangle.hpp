#pragma once

#include "engine/geometry/point_location.hpp"
#include "engine/prelude.hpp"
#include "framework/math/vector2.hpp"

namespace engine {

/// Three corners. Construction orders them so that the signed area is not negative.
struct Triangle {
    Vector2 a;
    Vector2 b;
    Vector2 c;

    Triangle(Vector2 first, Vector2 second, Vector2 third);

    float GetArea() const { return GetArea(a, b, c); }
    static float GetArea(Vector2 a, Vector2 b, Vector2 c);

    /// `OnBoundary` also for a point far out on the line through an edge.
    PointLocation Contains(Vector2 point, float tolerance = kGeometryTolerance) const;
    static PointLocation Contains(Vector2 a, Vector2 b, Vector2 c, Vector2 point,
                                  float tolerance = kGeometryTolerance);

    friend bool operator==(const Triangle&, const Triangle&) = default;

private:
    void OrderCorners();
};

}  // namespace engine
