#pragma once

#include <vector>

#include "levelgen/level/fleet.hpp"

namespace levelgen {

/// Where a car and its trailer are.
struct RigState {
    Pose axle;                  ///< the middle of the car's rear axle, the point that never slides sideways
    double trailerHeading = 0;  ///< the car's own when there is no trailer

    double GetBend() const { return WrapAngle(axle.heading - trailerHeading); }
};

/// A car and perhaps a trailer, rolling without slip.
struct Rig {
    const VehicleModel* car = nullptr;
    const VehicleModel* trailer = nullptr;

    /// From the car's rear axle back to the hitch; negative when the hitch is ahead of it.
    double GetOverhang() const { return car->rearAxle - car->hitch; }
    /// From the hitch back to the trailer's axle.
    double GetDrawLength() const { return trailer->hitch - trailer->rearAxle; }
    double GetCurvature(double steeringDegrees) const {
        return std::tan(Radians(steeringDegrees)) / car->GetWheelbase();
    }

    /// The state after rolling `distance`, which is negative in reverse and should be short.
    RigState Roll(const RigState& from, double curvature, double distance) const;

    RigState PlaceCar(const Pose& centre, double bend = 0) const;
    RigState PlaceTrailer(const Pose& centre, double bend) const;
    Pose GetCarPose(const RigState& state) const { return state.axle.Moved(-car->rearAxle); }
    Pose GetTrailerPose(const RigState& state) const;
    /// The car's box, then the trailer's.
    std::vector<Box> GetBoxes(const RigState& state) const;
};

}  // namespace levelgen
