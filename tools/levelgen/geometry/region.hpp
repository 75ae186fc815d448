#pragma once

#include <polyclipping/clipper.hpp>
#include <vector>

#include "levelgen/geometry/shapes.hpp"

namespace levelgen {

/// Any part of the plane, holes included, with the set operations that maps are built from.
class Region {
public:
    Region() = default;
    explicit Region(const Points& outline);
    explicit Region(const Box& box) : Region(box.GetCorners()) {}
    /// The band of `width` along a line, cut square at the ends of an open one.
    static Region Band(const Points& line, double width, bool closed = false);

    Region operator+(const Region& other) const { return Combine(other, ClipperLib::ctUnion); }
    Region operator-(const Region& other) const { return Combine(other, ClipperLib::ctDifference); }
    Region operator&(const Region& other) const { return Combine(other, ClipperLib::ctIntersection); }

    /// Grown on all sides with round corners; shrunk for a negative distance.
    Region Grown(double distance) const;
    /// With inner and outer corners rounded. Gaps and spurs narrower than twice the radius vanish.
    Region Filleted(double radius) const { return Grown(radius).Grown(-2 * radius).Grown(radius); }

    bool IsEmpty() const { return paths_.empty(); }
    double GetArea() const;
    /// Outlines and holes. The region lies to the right of each one's direction.
    std::vector<Points> GetContours() const;
    /// Simple polygons with whole-numbered corners and no holes, none of more than `maxCorners`.
    std::vector<Points> SplitIntoPolygons(std::size_t maxCorners) const;

private:
    Region Combine(const Region& other, ClipperLib::ClipType operation) const;

    ClipperLib::Paths paths_;
};

}  // namespace levelgen
