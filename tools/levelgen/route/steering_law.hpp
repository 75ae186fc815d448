#pragma once

#include <array>
#include <vector>

#include "levelgen/route/course.hpp"

namespace levelgen {

/// How to steer back onto a stroke: a linear-quadratic regulator worked out for each of its waypoints, over
/// the car's sideways offset, its heading and the bend of the hitch. One law holds for cars and for trailers,
/// forwards and in reverse.
class SteeringLaw {
public:
    /// An offset is taken up in about `reach` units of driving.
    SteeringLaw(const Stroke& stroke, const Rig& rig, double reach);

    /// The curvature to add to the planned one near the waypoint at `index`.
    double GetCorrection(std::size_t index, double offset, double headingError, double bendError) const {
        const auto& gain = gains_[index];
        return -(gain[0] * offset + gain[1] * headingError + gain[2] * bendError);
    }

private:
    std::vector<std::array<double, 3>> gains_;
};

}  // namespace levelgen
