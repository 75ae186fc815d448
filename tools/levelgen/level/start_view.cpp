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

/// What covers `at`, which is in the view, from its top left corner: the controls, or the bar when `bar` is
/// set; null for nothing.
const char* CoverAt(const Footprint& footprint, Vec at, bool bar) {
    const Box wheel = ToBox(footprint.wheel);
    const auto inAny = [&](const auto& boxes) {
        return std::ranges::any_of(boxes, [&](const Footprint::Box& box) { return ToBox(box).Contains(at); });
    };
    if (Length(at - wheel.pose.at) < wheel.size.x / 2 || inAny(footprint.GetBoxes())) return "the controls";
    if (bar && inAny(footprint.GetTopBoxes())) return "the top bar";
    return nullptr;
}

/// Calls `visit` with points of the box, in the view whose top left corner is at `corner`, until it answers
/// true: along the box's outline, and across its inside too when `whole` is set. Answers whether one did.
template <class Visit>
bool AnySample(const Box& box, Vec corner, bool whole, const Visit& visit) {
    const auto along = [&](Vec from, Vec to) {
        const int steps = std::max(1, static_cast<int>(Length(to - from) / kSampleSpacing));
        for (int step = 0; step < steps; ++step)
            if (visit(Lerp(from, to, static_cast<double>(step) / steps) - corner)) return true;
        return false;
    };
    const Points corners = box.GetCorners();
    for (std::size_t i = 0; i < corners.size(); ++i)
        if (along(corners[i], corners[(i + 1) % corners.size()])) return true;
    if (!whole) return false;
    // Lines across the box from its first side to the side opposite.
    const int lines = static_cast<int>(Length(corners[3] - corners[0]) / kSampleSpacing);
    for (int line = 1; line < lines; ++line) {
        const double share = static_cast<double>(line) / lines;
        if (along(Lerp(corners[0], corners[3], share), Lerp(corners[1], corners[2], share))) return true;
    }
    return false;
}

/// The view's top left corner in the level while the camera aims at `aim`, within `bounds`.
Vec GetViewCorner(const Footprint& footprint, const Box& bounds, Vec aim) {
    const Vec view{Footprint::kViewWidth, footprint.viewHeight};
    const Vec low = bounds.pose.at - bounds.size * 0.5 + view * 0.5;
    const Vec high = bounds.pose.at + bounds.size * 0.5 - view * 0.5;
    return Vec{Confine(aim.x, low.x, high.x), Confine(aim.y, low.y, high.y)} - view * 0.5;
}

const char* Covers(const Footprint& footprint, const Box& bounds, Vec aim, const std::vector<Box>& boxes,
                   bool whole, bool caption, bool bar) {
    const Vec view{Footprint::kViewWidth, footprint.viewHeight};
    const Vec corner = GetViewCorner(footprint, bounds, aim);
    const Box captionBox = ToBox(footprint.caption);
    for (const Box& box : boxes) {
        const char* part = nullptr;
        AnySample(box, corner, whole,
                  [&](Vec at) { return (part = CoverAt(footprint, at, bar)) != nullptr; });
        if (part) return part;
        if (!caption) continue;
        // The caption is see-through and leaves after a few seconds: it hides a box only where nothing of the
        // box shows beside it.
        bool underCaption = false;
        const bool shows = AnySample(box, corner, whole, [&](Vec at) {
            const bool inCaption = captionBox.Contains(at);
            underCaption = underCaption || inCaption;
            return !inCaption && at.x >= 0 && at.y >= 0 && at.x <= view.x && at.y <= view.y;
        });
        if (underCaption && !shows) return "the caption";
    }
    return nullptr;
}

}  // namespace

CoveredShares MeasureCoveredShares(const Footprint& footprint, const Box& bounds, Vec aim, const Box& box) {
    const Vec corner = GetViewCorner(footprint, bounds, aim);
    const Box caption = ToBox(footprint.caption);
    const Points corners = box.GetCorners();
    // A grid over the box's inside, a sample in the middle of each cell.
    const int across = std::max(1, static_cast<int>(Length(corners[1] - corners[0]) / kSampleSpacing));
    const int down = std::max(1, static_cast<int>(Length(corners[3] - corners[0]) / kSampleSpacing));
    int controls = 0;
    int captioned = 0;
    for (int row = 0; row < down; ++row) {
        const double v = (row + 0.5) / down;
        const Vec from = Lerp(corners[0], corners[3], v);
        const Vec to = Lerp(corners[1], corners[2], v);
        for (int column = 0; column < across; ++column) {
            const Vec at = Lerp(from, to, (column + 0.5) / across) - corner;
            controls += CoverAt(footprint, at, false) != nullptr;
            captioned += caption.Contains(at);
        }
    }
    const double samples = static_cast<double>(across) * down;
    return {controls / samples, captioned / samples};
}

Vec GetRestingAim(const Pose& car, double carLength, bool backwards) {
    return car.Moved((backwards ? -kLookAhead : kLookAhead) * carLength).at;
}

std::vector<ScreenCover> FindAllCoveringControls(const Box& bounds, Vec aim, const std::vector<Box>& boxes,
                                                 bool whole, bool caption, bool bar,
                                                 std::span<const Footprint> footprints) {
    std::vector<ScreenCover> covering;
    for (const Footprint& footprint : footprints) {
        if (const char* part = Covers(footprint, bounds, aim, boxes, whole, caption, bar))
            covering.push_back({&footprint, part});
    }
    return covering;
}

ScreenCover FindCoveringControls(const Box& bounds, const Pose& car, double carLength,
                                 const std::vector<Box>& boxes, bool caption,
                                 std::span<const Footprint> footprints) {
    const Vec aim = GetRestingAim(car, carLength);
    for (const Footprint& footprint : footprints) {
        if (const char* part = Covers(footprint, bounds, aim, boxes, false, caption, true))
            return {&footprint, part};
    }
    return {};
}

}  // namespace levelgen
