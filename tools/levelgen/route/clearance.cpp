/*
 * Measures how close a rig comes to anything blocked by looking up points of its outlines in a
 * distance field. The constructor builds field and outlines once for a leg, so that each
 * measurement only has to place the points and sample.
 */
#include "levelgen/route/clearance.hpp"

namespace levelgen {
namespace {

constexpr double kFieldCell = 2;
constexpr double kRimSpacing = 4;

Region GetFreeRegion(const Map& map, const Leg& leg) {
    Region blocked;
    for (const Points& obstacle : leg.obstacles) blocked = blocked + Region(obstacle);
    return (map.free & Region(map.GetBounds().Grown(-2 * kFieldCell))) - blocked;
}

Points GetRim(const VehicleModel* model) {
    Points rim;
    // With an empty rim, Measure returns `enough` unchanged.
    if (!model) return rim;
    Points outline = model->outline;
    outline.push_back(outline.front());
    for (const Pose& pose : PosesAlong(outline, kRimSpacing)) rim.push_back(pose.at);
    return rim;
}

}  // namespace

Clearance::Clearance(const Map& map, const Leg& leg)
    : rig_(leg.rig),
      field_(GetFreeRegion(map, leg), map.size, kFieldCell),
      carRim_(GetRim(leg.rig.car)),
      trailerRim_(GetRim(leg.rig.trailer)) {}

double Clearance::Measure(const RigState& state, double enough) const {
    const double ofCar = Measure(carRim_, rig_.GetCarPose(state), enough);
    // The car's gap becomes the trailer's limit, so the result is the smaller of the two.
    return rig_.trailer && ofCar > 0 ? Measure(trailerRim_, rig_.GetTrailerPose(state), ofCar) : ofCar;
}

double Clearance::Measure(const Points& rim, const Pose& pose, double enough) const {
    const Vec ahead = Direction(pose.heading);
    double least = enough;
    for (std::size_t i = 0; i < rim.size() && least > 0;) {
        const double gap = field_.At(pose.at + Turn(rim[i], ahead));
        // With `least` at 10, a gap of 23 skips 13 / 4 = 3 points. They lie within 12 units, so
        // their gaps are still about 11 or more.
        least = std::min(least, gap);
        // A point with room to spare vouches for its neighbours.
        i += 1 + static_cast<std::size_t>((gap - least) / kRimSpacing);
    }
    return least;
}

}  // namespace levelgen
