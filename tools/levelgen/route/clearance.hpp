#pragma once

#include "levelgen/geometry/distance_field.hpp"
#include "levelgen/level/layout.hpp"

namespace levelgen {

/// Measures the gap between a leg's rig and everything it must not touch.
class Clearance {
public:
    Clearance(const Map& map, const Leg& leg);

    /// The gap in `state`, but at most `enough`: a lower limit is quicker.
    double Measure(const RigState& state, double enough) const;

    const DistanceField& GetField() const { return field_; }

private:
    double Measure(const Points& rim, const Pose& pose, double enough) const;

    Rig rig_;
    DistanceField field_;
    Points carRim_;
    Points trailerRim_;
};

}  // namespace levelgen
