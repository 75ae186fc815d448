#include "levelgen/level/start_view.hpp"

#include <algorithm>

namespace levelgen {
namespace {

using Footprint = game::ControlsFootprint;

/// The camera waits this many car lengths ahead of a car that stands.
constexpr double kLookAhead = 0.25;
/// What is closer to a control than this looks covered by it.
constexpr double kMargin = 6;
constexpr double kSampleSpacing = 4;

/// The camera's way of staying within the bounds; in a level smaller than the view it keeps to the low end.
double Confine(double centre, double low, double high) {
    return centre < low ? low : std::min(centre, std::max(low, high));
}

Box ToBox(const Footprint::Box& box) {
    return Box::FromCorner(box.left, box.top, box.right - box.left, box.bottom - box.top).Grown(kMargin);
}

/// `at` is in the view, from its top left corner.
bool IsCovered(const Footprint& footprint, Vec at) {
    const Box wheel = ToBox(footprint.wheel);
    if (Length(at - wheel.pose.at) < wheel.size.x / 2) return true;
    return std::ranges::any_of(footprint.GetBoxes(),
                               [&](const Footprint::Box& box) { return ToBox(box).Contains(at); });
}

bool Covers(const Footprint& footprint, const Box& bounds, Vec aim, const std::vector<Box>& boxes,
            bool whole) {
    const Vec view{Footprint::kViewWidth, footprint.viewHeight};
    const Vec low = bounds.pose.at - bounds.size * 0.5 + view * 0.5;
    const Vec high = bounds.pose.at + bounds.size * 0.5 - view * 0.5;
    const Vec corner = Vec{Confine(aim.x, low.x, high.x), Confine(aim.y, low.y, high.y)} - view * 0.5;
    const auto coveredAlong = [&](Vec from, Vec to) {
        const int steps = std::max(1, static_cast<int>(Length(to - from) / kSampleSpacing));
        for (int step = 0; step < steps; ++step) {
            if (IsCovered(footprint, Lerp(from, to, static_cast<double>(step) / steps) - corner)) return true;
        }
        return false;
    };
    for (const Box& box : boxes) {
        const Points corners = box.GetCorners();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            if (coveredAlong(corners[i], corners[(i + 1) % corners.size()])) return true;
        }
        if (!whole) continue;
        // Lines across the box from its first side to the side opposite.
        const int lines = static_cast<int>(Length(corners[3] - corners[0]) / kSampleSpacing);
        for (int line = 1; line < lines; ++line) {
            const double share = static_cast<double>(line) / lines;
            if (coveredAlong(Lerp(corners[0], corners[3], share), Lerp(corners[1], corners[2], share)))
                return true;
        }
    }
    return false;
}

}  // namespace

Vec GetRestingAim(const Pose& car, double carLength, bool backwards) {
    return car.Moved((backwards ? -kLookAhead : kLookAhead) * carLength).at;
}

std::vector<const Footprint*> FindAllCoveringControls(const Box& bounds, Vec aim,
                                                      const std::vector<Box>& boxes, bool whole,
                                                      std::span<const Footprint> footprints) {
    std::vector<const Footprint*> covering;
    for (const Footprint& footprint : footprints)
        if (Covers(footprint, bounds, aim, boxes, whole)) covering.push_back(&footprint);
    return covering;
}

const Footprint* FindCoveringControls(const Box& bounds, const Pose& car, double carLength,
                                      const std::vector<Box>& boxes, std::span<const Footprint> footprints) {
    const Vec aim = GetRestingAim(car, carLength);
    for (const Footprint& footprint : footprints)
        if (Covers(footprint, bounds, aim, boxes, false)) return &footprint;
    return nullptr;
}

}  // namespace levelgen
