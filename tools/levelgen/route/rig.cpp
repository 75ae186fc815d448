/*
 * Works out where a car and its trailer are: after a short roll, when placed by the centre of
 * either, and as boxes.
 */
#include "levelgen/route/rig.hpp"

namespace levelgen {

RigState Rig::Roll(const RigState& from, double curvature, double distance) const {
    const double turn = curvature * distance;
    // The heading half way through the turn is the direction of the arc's chord.
    const Pose axle{from.axle.at + Direction(from.axle.heading + turn / 2) * distance,
                    WrapAngle(from.axle.heading + turn)};
    if (!trailer) return {axle, axle.heading};

    const auto swing = [&](double bend) {
        return (distance * std::sin(bend) - GetOverhang() * turn * std::cos(bend)) / GetDrawLength();
    };
    // Takes the swing at half the step's change of bend, which follows the trailer more closely
    // than the bend at its start.
    const double bend = from.GetBend();
    return {axle, WrapAngle(from.trailerHeading + swing(bend + (turn - swing(bend)) / 2))};
}

RigState Rig::PlaceCar(const Pose& centre, double bend) const {
    return {centre.Moved(car->rearAxle), WrapAngle(centre.heading - bend)};
}

// The bend is the car's heading less the trailer's, so it is added here and subtracted in
// PlaceCar.
RigState Rig::PlaceTrailer(const Pose& centre, double bend) const {
    const Pose hitch{centre.Moved(trailer->hitch).at, WrapAngle(centre.heading + bend)};
    return {hitch.Moved(GetOverhang()), centre.heading};
}

Pose Rig::GetTrailerPose(const RigState& state) const {
    return Pose{state.axle.Moved(-GetOverhang()).at, state.trailerHeading}.Moved(-trailer->hitch);
}

std::vector<Box> Rig::GetBoxes(const RigState& state) const {
    std::vector<Box> boxes = {{GetCarPose(state), car->size}};
    if (trailer) boxes.push_back({GetTrailerPose(state), trailer->size});
    return boxes;
}

}  // namespace levelgen
