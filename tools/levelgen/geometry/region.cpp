/*
 * Holds areas as integer paths at 64 to the level unit and hands the set operations and offsets to
 * the clipping library. Outlines and holes differ only in their direction, which the area sum and
 * the splitting both depend on. Splitting leaves that scale: it thins the contours, rounds them to
 * whole level units and cuts them by ever smaller windows.
 */
#include "levelgen/geometry/region.hpp"

#include <algorithm>

namespace levelgen {
namespace {

namespace clip = ClipperLib;

/// The clipping library works on integers: this many to a level unit.
constexpr double kScale = 64;
// In scaled units: a tenth of a level unit.
constexpr double kArcTolerance = 0.1 * kScale;
/// How far a solid's edge may stray from the painted one, in return for fewer corners.
constexpr double kSolidTolerance = 0.8;
// In square level units, since Split works on unscaled paths.
constexpr double kSmallestSolidArea = 6;

clip::Path ToPath(const Points& points, double scale) {
    clip::Path path;
    for (const Vec point : points)
        path.emplace_back(std::llround(point.x * scale), std::llround(point.y * scale));
    return path;
}

Points ToPoints(const clip::Path& path, double scale) {
    Points points;
    for (const auto& point : path) points.push_back(Vec{double(point.X), double(point.Y)} * (1 / scale));
    return points;
}

/// Appends the corners of `line` in [first, last) that are needed to stay within the tolerance.
void KeepNeededCorners(const Points& line, std::size_t first, std::size_t last, Points& kept) {
    std::size_t farthest = first;
    double distance = kSolidTolerance;
    for (std::size_t i = first + 1; i < last; ++i) {
        // The index wraps so that the last stretch of a contour closes on its first corner. In the
        // outermost call both ends are that same corner, and the distance is simply to that point.
        const double off = DistanceToSegment(line[i], line[first], line[last % line.size()]);
        if (off > distance) {
            distance = off;
            farthest = i;
        }
    }
    if (farthest == first) {
        kept.push_back(line[first]);
        return;
    }
    // Each call keeps only its first corner and leaves `last` to the next stretch, so no corner is
    // kept twice.
    KeepNeededCorners(line, first, farthest, kept);
    KeepNeededCorners(line, farthest, last, kept);
}

/// Cuts the part of `paths` inside `window` in halves until every piece is plain enough.
void Split(const clip::Paths& paths, const Box& window, std::size_t maxCorners, std::vector<Points>& pieces) {
    clip::Clipper clipper(clip::ioStrictlySimple);
    clipper.AddPaths(paths, clip::ptSubject, true);
    clipper.AddPath(ToPath(window.GetCorners(), 1), clip::ptClip, true);
    clip::Paths inside;
    clipper.Execute(clip::ctIntersection, inside, clip::pftNonZero, clip::pftNonZero);

    // A hole has the opposite orientation, so it is never plain and forces cuts until they run
    // through it. `maxCorners` must be at least 4, because a completely filled window has four
    // corners itself.
    const auto isPlain = [&](const clip::Path& path) {
        return clip::Orientation(path) && path.size() <= maxCorners;
    };
    // Also true when nothing is inside, which ends the recursion for empty windows.
    if (std::ranges::all_of(inside, isPlain)) {
        for (const auto& path : inside) {
            if (clip::Area(path) >= kSmallestSolidArea) pieces.push_back(ToPoints(path, 1));
        }
        return;
    }
    // Halving the longer side keeps the pieces compact: a 40 by 20 window centred on (20, 10)
    // becomes two of 20 by 20, centred on x = 10 and x = 30.
    const bool wide = window.size.x > window.size.y;
    const Vec half = wide ? Vec{window.size.x / 2, window.size.y} : Vec{window.size.x, window.size.y / 2};
    const Vec shift = (window.size - half) * 0.5;
    Split(inside, {{window.pose.at - shift}, half}, maxCorners, pieces);
    Split(inside, {{window.pose.at + shift}, half}, maxCorners, pieces);
}

}  // namespace

// The non-zero rule accepts an outline drawn in either direction and fills the parts where it
// overlaps itself.
Region::Region(const Points& outline) {
    clip::SimplifyPolygon(ToPath(outline, kScale), paths_, clip::pftNonZero);
}

Region Region::Band(const Points& line, double width, bool closed) {
    clip::ClipperOffset offset(2, kArcTolerance);
    offset.AddPath(ToPath(line, kScale), clip::jtRound, closed ? clip::etClosedLine : clip::etOpenButt);
    Region band;
    // The offset applies to each side of the line, hence half the width: a band of 10 is offset by
    // 320 scaled units.
    offset.Execute(band.paths_, width / 2 * kScale);
    return band;
}

Region Region::Combine(const Region& other, clip::ClipType operation) const {
    clip::Clipper clipper;
    clipper.AddPaths(paths_, clip::ptSubject, true);
    clipper.AddPaths(other.paths_, clip::ptClip, true);
    Region result;
    clipper.Execute(operation, result.paths_, clip::pftNonZero, clip::pftNonZero);
    return result;
}

Region Region::Grown(double distance) const {
    clip::ClipperOffset offset(2, kArcTolerance);
    offset.AddPaths(paths_, clip::jtRound, clip::etClosedPolygon);
    Region grown;
    offset.Execute(grown.paths_, distance * kScale);
    // Round joins add many corners, so near-duplicates are removed. A path that collapses in this
    // is left empty and must be erased, as IsEmpty only looks at whether there are paths.
    clip::CleanPolygons(grown.paths_, kArcTolerance / 2);
    std::erase_if(grown.paths_, [](const clip::Path& path) { return path.empty(); });
    return grown;
}

double Region::GetArea() const {
    double area = 0;
    // Holes have negative area, so the sum subtracts them.
    for (const auto& path : paths_) area += clip::Area(path);
    return area / (kScale * kScale);
}

std::vector<Points> Region::GetContours() const {
    std::vector<Points> contours;
    for (const auto& path : paths_) contours.push_back(ToPoints(path, kScale));
    return contours;
}

std::vector<Points> Region::SplitIntoPolygons(std::size_t maxCorners) const {
    clip::Paths coarse;
    Points all;
    for (const Points& contour : GetContours()) {
        Points kept;
        KeepNeededCorners(contour, 0, contour.size(), kept);
        coarse.push_back(ToPath(kept, 1));
        all.insert(all.end(), kept.begin(), kept.end());
    }
    std::vector<Points> pieces;
    // The margin keeps the first window clear of corners that rounding has moved outwards. An
    // empty region gives a small window with nothing in it, and so no pieces.
    Split(coarse, BoundsOf(all).Grown(2), maxCorners, pieces);
    return pieces;
}

}  // namespace levelgen
