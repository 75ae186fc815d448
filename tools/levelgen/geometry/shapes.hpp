#pragma once

// Plane geometry in level units (20 to the metre, y pointing down, angles clockwise from +x).

#include <cmath>
#include <numbers>
#include <vector>

namespace levelgen {

inline constexpr double kPi = std::numbers::pi;

constexpr double Radians(double degrees) {
    return degrees * kPi / 180;
}
constexpr double Degrees(double radians) {
    return radians * 180 / kPi;
}
/// The same angle within half a turn of zero.
inline double WrapAngle(double radians) {
    return radians - 2 * kPi * std::floor(radians / (2 * kPi) + 0.5);
}

struct Vec {
    double x = 0;
    double y = 0;

    friend Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
};

inline double Dot(Vec a, Vec b) {
    // The analyser loses track of the points that ranges::minmax hands over.
    return a.x * b.x + a.y * b.y;  // NOLINT(clang-analyzer-core.UndefinedBinaryOperatorResult)
}
inline double Cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}
inline double Length(Vec v) {
    return std::sqrt(Dot(v, v));
}
inline double AngleOf(Vec v) {
    return std::atan2(v.y, v.x);
}
inline Vec Direction(double radians) {
    return {std::cos(radians), std::sin(radians)};
}
inline Vec Lerp(Vec a, Vec b, double share) {
    return a + (b - a) * share;
}
/// `v` turned by the angle of the unit vector `direction`.
inline Vec Turn(Vec v, Vec direction) {
    return {v.x * direction.x - v.y * direction.y, v.x * direction.y + v.y * direction.x};
}

/// A closed outline or an open line, as the context says.
using Points = std::vector<Vec>;

/// A place and a heading. In its own coordinates +x is ahead and +y is to the right.
struct Pose {
    Vec at;
    double heading = 0;

    Vec ToWorld(Vec local) const { return at + Turn(local, Direction(heading)); }
    Points ToWorld(Points local) const;
    Vec ToLocal(Vec world) const { return Turn(world - at, Direction(-heading)); }
    Pose Moved(double ahead, double right = 0) const { return {ToWorld(Vec{ahead, right}), heading}; }
    Pose Reversed() const { return {at, WrapAngle(heading + kPi)}; }
};

/// A turned rectangle: `size.x` lies along the heading.
struct Box {
    Pose pose;
    Vec size;

    static Box FromCorner(double x, double y, double width, double height) {
        return {{{x + width / 2, y + height / 2}}, {width, height}};
    }
    Box Grown(double margin) const { return {pose, size + Vec{2 * margin, 2 * margin}}; }
    Points GetCorners() const;
    bool Contains(Vec point) const;
    bool Overlaps(const Box& other) const;
};

Points Ellipse(Vec centre, Vec radii);
Points ConvexHull(Points points);
/// The smallest unturned box around the points.
Box BoundsOf(const Points& points);
/// Replaces every corner by an arc of at most `radius`.
Points RoundCorners(const Points& points, double radius, bool closed);
/// Evenly spaced poses along an open line, about `spacing` apart, both ends included.
std::vector<Pose> PosesAlong(const Points& line, double spacing);
/// The open line moved sideways, to the right of its direction.
Points ShiftLine(const Points& line, double right);
double DistanceToSegment(Vec point, Vec from, Vec to);

}  // namespace levelgen
