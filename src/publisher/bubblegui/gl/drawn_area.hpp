#pragma once

#include <algorithm>
#include <limits>

#include "publisher/bubblegui/geometry.hpp"

namespace bubblegui {

/// The part of the view that a pass has drawn on, in clip space (-1 to 1 on both axes), so that only that
/// part needs to be laid over the game.
class DrawnArea {
public:
    void Clear() { *this = {}; }
    /// The sprite quad (-1 to 1) under a projection and a model-view matrix.
    void AddQuad(const Matrix4& projection, const Matrix4& modelView);

    bool IsEmpty() const { return !(minimum_.x < maximum_.x && minimum_.y < maximum_.y); }
    /// Clamped to clip space.
    Point2f GetMinimum() const { return {std::max(minimum_.x, -1.0f), std::max(minimum_.y, -1.0f)}; }
    Point2f GetMaximum() const { return {std::min(maximum_.x, 1.0f), std::min(maximum_.y, 1.0f)}; }

private:
    Point2f minimum_{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Point2f maximum_{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
};

}  // namespace bubblegui
