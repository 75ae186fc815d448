#include "levelgen/route/steering_law.hpp"

#include <glm/glm.hpp>

namespace levelgen {
namespace {

/// The end of a stroke counts as much as this many waypoints.
constexpr double kEndWeight = 14;

glm::dmat3 Squared(const glm::dvec3& measure) {
    return glm::outerProduct(measure, measure);
}

/// What errors cost: the sideways offsets of the car's and of the trailer's two ends.
glm::dmat3 GetErrorCost(const Rig& rig) {
    glm::dmat3 cost = Squared({1, 0, 0}) + Squared({0, rig.car->GetWheelbase() / 2, 0});
    if (rig.trailer) {
        const double draw = rig.GetDrawLength();
        cost += Squared({1, -rig.GetOverhang() - draw, draw}) + Squared({0, draw, -draw});
    }
    return cost;
}

}  // namespace

SteeringLaw::SteeringLaw(const Stroke& stroke, const Rig& rig, double reach)
    : gains_(stroke.waypoints.size()) {
    const double step = stroke.direction * kWaypointSpacing;
    const double steeringCost = std::pow(reach, 4);
    const glm::dmat3 errorCost = GetErrorCost(rig);
    glm::dmat3 costToGo = errorCost * kEndWeight;
    for (std::size_t i = gains_.size(); i-- > 0;) {
        // How the errors grow over one step, and what steering does to them. Matrices are indexed by column.
        glm::dmat3 growth(1);
        glm::dvec3 effect(step * step / 2, step, 0);
        growth[1][0] = step;
        if (rig.trailer) {
            const double bend = stroke.waypoints[i].state.GetBend();
            const double lever = rig.GetOverhang() / rig.GetDrawLength();
            growth[2][2] -= step * (std::cos(bend) / rig.GetDrawLength() +
                                    stroke.waypoints[i].curvature * lever * std::sin(bend));
            effect[2] = step * (1 + lever * std::cos(bend));
        }
        const glm::dvec3 gain = glm::transpose(growth) * (costToGo * effect) /
                                (steeringCost + glm::dot(effect, costToGo * effect));
        const glm::dmat3 closed = growth - glm::outerProduct(effect, gain);
        costToGo = errorCost + Squared(gain) * steeringCost + glm::transpose(closed) * costToGo * closed;
        gains_[i] = {gain[0], gain[1], gain[2]};
    }
}

}  // namespace levelgen
