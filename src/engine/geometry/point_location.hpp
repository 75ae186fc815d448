#pragma once

namespace engine {

/// Where a point lies against a shape. For a line, `Inside` is the side its normal points to.
enum class PointLocation { Inside = 0, Outside = 1, OnBoundary = 2 };

/// How near a point must be to count as on a line, and how nearly parallel two lines may be.
inline constexpr float kGeometryTolerance = 0.0005f;

}  // namespace engine
