/*
 * Builds boxes around rectangles, points and transformed corners, and formats a box as text.
 */
#include "engine/geometry/rectangle_f.hpp"

#include <array>

#include <fmt/format.h>

namespace engine {

RectangleF RectangleF::Union(std::span<const RectangleF> rectangles) {
    if (rectangles.empty()) return Empty;
    RectangleF box = rectangles.front();
    for (const RectangleF& r : rectangles.subspan(1)) {
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    }
    return box;
}

RectangleF RectangleF::Around(std::span<const Vector2> points) {
    if (points.empty()) return Empty;
    // Starting from `Empty` would pull the origin in: (5,5) and (7,6) would give a box from (0,0).
    RectangleF box(points.front());
    for (const Vector2& point : points.subspan(1)) box = box.Include(point.x, point.y);
    return box;
}

RectangleF RectangleF::Transform(const Matrix& matrix) const {
    // A rotation can make any corner the outermost, so all four are needed: a unit square turned
    // by 45 degrees has a box 1.41 wide.
    std::array corners{GetTopLeft(), GetTopRight(), GetBottomLeft(), GetBottomRight()};
    for (Vector2& corner : corners) {
        corner = matrix.Transform(corner);
    }
    return Around(corners);
}

std::string RectangleF::ToString() const {
    return fmt::format("{{Left:{} Top:{} Right:{} Bottom:{}}}", left, top, right, bottom);
}

}  // namespace engine
