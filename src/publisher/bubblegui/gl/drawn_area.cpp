/*
 * Grows a clip-space bounding box around the quads added since the last Clear.
 */
#include "publisher/bubblegui/gl/drawn_area.hpp"

namespace bubblegui {

void DrawnArea::AddQuad(const Matrix4& projection, const Matrix4& modelView) {
    const Matrix4 transform = projection * modelView;
    // A turned quad can reach furthest at any corner: half size at 45 degrees spans about -0.71 to
    // 0.71.
    for (const Point2f corner : {Point2f{-1, -1}, Point2f{1, -1}, Point2f{1, 1}, Point2f{-1, 1}}) {
        const Point2f point = transform.Transform(corner);
        minimum_ = {std::min(minimum_.x, point.x), std::min(minimum_.y, point.y)};
        maximum_ = {std::max(maximum_.x, point.x), std::max(maximum_.y, point.y)};
    }
}

}  // namespace bubblegui
