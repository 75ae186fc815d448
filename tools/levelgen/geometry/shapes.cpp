/*
 * Builds and measures outlines in level units. Boxes and poses do their work in local coordinates,
 * where +x is ahead and +y to the right, and turn the results into the world. Curves become chords
 * whose number follows from the radius, so large arcs get more corners than small ones. As y
 * points down, a positive bend or cross product means a turn to the right.
 */
#include "levelgen/geometry/shapes.hpp"

#include <algorithm>
#include <tuple>

namespace levelgen {
namespace {

/// How far a chord may stray from the arc it stands for.
constexpr double kArcTolerance = 0.08;

int ChordsFor(double radius, double sweep) {
    // A chord over a small angle s strays from its arc by about r * s * s / 8, solved here for s.
    // Radius 16 gives steps of 0.2, so 32 chords for a full turn.
    const double step = std::sqrt(8 * kArcTolerance / std::max(radius, 1.0));
    return std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / step)));
}

/// Half the box's extent along a unit axis.
double Reach(const Box& box, Vec ahead, Vec axis) {
    return (std::abs(Dot(ahead, axis)) * box.size.x + std::abs(Cross(ahead, axis)) * box.size.y) / 2;
}

}  // namespace

Points Pose::ToWorld(Points local) const {
    const Vec ahead = Direction(heading);
    for (Vec& point : local) point = at + Turn(point, ahead);
    return local;
}

Points Box::GetCorners() const {
    const Vec half = size * 0.5;
    // Rear left, front left, front right, rear right: clockwise on the screen.
    return pose.ToWorld(Points{{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
}

bool Box::Contains(Vec point) const {
    const Vec local = pose.ToLocal(point);
    return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

bool Box::Overlaps(const Box& other) const {
    const Vec gap = other.pose.at - pose.at;
    // Boxes whose surrounding circles are apart cannot overlap, which spares the test of the axes.
    if (Length(gap) > (Length(size) + Length(other.size)) / 2) return false;
    const Vec a = Direction(pose.heading);
    const Vec b = Direction(other.pose.heading);
    // Two rectangles are apart exactly when a gap shows along one of their four edge directions.
    // Boxes that merely touch count as overlapping.
    for (const Vec axis : {a, Vec{-a.y, a.x}, b, Vec{-b.y, b.x}}) {
        if (std::abs(Dot(gap, axis)) > Reach(*this, a, axis) + Reach(other, b, axis)) return false;
    }
    return true;
}

Points Ellipse(Vec centre, Vec radii) {
    const int count = std::max(12, ChordsFor(std::max(radii.x, radii.y), 2 * kPi));
    Points points;
    for (int i = 0; i < count; ++i) {
        const Vec unit = Direction(2 * kPi * i / count);
        points.push_back(centre + Vec{unit.x * radii.x, unit.y * radii.y});
    }
    return points;
}

Points ConvexHull(Points points) {
    if (points.size() < 3) return points;
    std::ranges::sort(points, [](Vec a, Vec b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    Points hull;
    // The first round builds one side of the hull from left to right, the second the other side on
    // the reversed points. `first` stops the second round from removing corners of the first.
    for (int side = 0; side < 2; ++side) {
        const std::size_t first = hull.size();
        for (const Vec point : points) {
            // Dropping a zero cross product too removes duplicates and points in the middle of a
            // straight edge.
            while (hull.size() >= first + 2 &&
                   Cross(hull.back() - hull[hull.size() - 2], point - hull.back()) <= 0) {
                hull.pop_back();
            }
            hull.push_back(point);
        }
        // The last point of this side is the first of the other, so it is left for that one to
        // add.
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

Box BoundsOf(const Points& points) {
    // No points give a box of no size at the origin.
    if (points.empty()) return {};
    const auto [left, right] = std::ranges::minmax(points, {}, &Vec::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &Vec::y);
    return Box::FromCorner(left.x, top.y, right.x - left.x, bottom.y - top.y);
}

Points RoundCorners(const Points& points, double radius, bool closed) {
    const std::size_t count = points.size();
    if (radius <= 0 || count < 3) return points;
    Points rounded;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec in = points[i] - points[(i + count - 1) % count];
        const Vec out = points[(i + 1) % count] - points[i];
        const double bend = WrapAngle(AngleOf(out) - AngleOf(in));
        // The ends of an open line stay put. A nearly straight corner must be skipped, as its
        // slope of about zero would be divided by below.
        if ((!closed && (i == 0 || i + 1 == count)) || std::abs(bend) < 1e-3) {
            rounded.push_back(points[i]);
            continue;
        }
        // An edge is shared with the next corner, unless it is the end of an open line.
        const double roomIn = Length(in) * (!closed && i == 1 ? 0.999 : 0.499);
        const double roomOut = Length(out) * (!closed && i + 2 == count ? 0.999 : 0.499);
        const double slope = std::tan(std::abs(bend) / 2);
        // The arc starts this far before the corner and ends as far after it. For a right angle
        // with radius 10 that is 10, but closed edges of 12 leave room for only 5.988, and the
        // radius shrinks to match.
        const double cut = std::min({radius * slope, roomIn, roomOut});
        const double side = std::copysign(cut / slope, bend);
        const Vec centre = Pose{points[i], AngleOf(in)}.ToWorld(Vec{-cut, side});
        const int chords = ChordsFor(std::abs(side), bend);
        for (int k = 0; k <= chords; ++k) {
            rounded.push_back(Pose{centre, AngleOf(in) + bend * k / chords}.ToWorld(Vec{0, -side}));
        }
    }
    return rounded;
}

std::vector<Pose> PosesAlong(const Points& line, double spacing) {
    double total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) total += Length(line[i] - line[i - 1]);
    // Also covers lines of fewer than two points, which have no edge to take a heading from.
    if (total == 0) return {};
    // Rounded to whole steps so that both ends get a pose: a length of 10 at spacing 3 gives 3
    // steps of 3.33, so 4 poses.
    const int steps = std::max(1, static_cast<int>(std::lround(total / spacing)));
    std::vector<Pose> poses;
    std::size_t edge = 1;
    double passed = 0;
    for (int step = 0; step <= steps; ++step) {
        const double wanted = total * step / steps;
        // A pose exactly on a corner takes the heading of the edge ahead, and edges of no length
        // are passed over. The last edge is never left, so the final pose has a heading.
        while (edge + 1 < line.size() && passed + Length(line[edge] - line[edge - 1]) <= wanted) {
            passed += Length(line[edge] - line[edge - 1]);
            ++edge;
        }
        poses.push_back(Pose{line[edge - 1], AngleOf(line[edge] - line[edge - 1])}.Moved(wanted - passed));
    }
    return poses;
}

Points ShiftLine(const Points& line, double right) {
    Points shifted;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The first point has no edge before it and borrows the one after, so the line needs at
        // least two points.
        const double in = AngleOf(i > 0 ? line[i] - line[i - 1] : line[1] - line[0]);
        const double half = i + 1 < line.size() ? WrapAngle(AngleOf(line[i + 1] - line[i]) - in) / 2 : 0;
        // Moving along the middle of the bend takes more than `right` to keep both edges that far
        // away: 10 at a right angle becomes 14.14.
        shifted.push_back(Pose{line[i], in + half}.ToWorld(Vec{0, right / std::cos(half)}));
    }
    return shifted;
}

double DistanceToSegment(Vec point, Vec from, Vec to) {
    const Vec edge = to - from;
    // The lower bound avoids dividing by zero when both ends coincide; the result is then the
    // distance to that point, which KeepNeededCorners relies on.
    const double share = std::clamp(Dot(point - from, edge) / std::max(Dot(edge, edge), 1e-9), 0.0, 1.0);
    return Length(point - Lerp(from, to, share));
}

}  // namespace levelgen
