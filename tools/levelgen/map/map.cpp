/*
 * Derives geometry from the stored data of a map: the outline and footprint of a placed prop, the
 * ground under an awning, the distance to traffic and the region that buildings and fences take
 * up. Nothing is cached, so a caller that changes a pose, a scale or a list gets the new shape on
 * its next call.
 */
#include "levelgen/map/map.hpp"

#include <algorithm>
#include <limits>

namespace levelgen {
namespace {

constexpr double kAwningDepth = 20;
constexpr double kAwningInset = 10;
constexpr double kNookRadius = 12;

}  // namespace

Points PlacedProp::GetOutline() const {
    Points outline = prop->hull;
    for (Vec& point : outline) point = point * scale;
    return pose.ToWorld(outline);
}

Region PlacedProp::GetFootprint() const {
    Region footprint;
    for (const Figure& figure : prop->figures) {
        Points points = figure.points;
        for (Vec& point : points) point = pose.ToWorld(point * scale);
        const bool isLine = figure.kind == Figure::Kind::Line;
        footprint =
            footprint + (isLine ? Region::Band(points, figure.width * scale, figure.closed) : Region(points));
    }
    // Growing by 12 and shrinking by the same amount fills gaps narrower than about 24 without
    // pushing the outside outwards.
    return footprint.Grown(kNookRadius).Grown(-kNookRadius);
}

Box Building::GetAwning() const {
    // The awning's x axis points away from the wall. For a side of 90 degrees a 100 by 60 building
    // is therefore measured as 60 by 100, and the awning's centre lies (60 + 20) / 2 = 40 out,
    // with 100 - 20 = 80 along the wall.
    const bool sideways = std::abs(std::cos(*awningSide)) > 0.5;
    const Vec extent = sideways ? box.size : Vec{box.size.y, box.size.x};
    const Pose outwards{box.pose.at, box.pose.heading + *awningSide};
    return {outwards.Moved((extent.x + kAwningDepth) / 2), {kAwningDepth, extent.y - 2 * kAwningInset}};
}

double Map::GetDistanceToLanes(Vec point) const {
    // Stays infinite when no lane has two points, so comparisons with a minimum distance then
    // pass.
    double distance = std::numeric_limits<double>::infinity();
    for (const Lane& lane : lanes) {
        for (std::size_t i = 1; i < lane.line.size(); ++i)
            distance = std::min(distance, DistanceToSegment(point, lane.line[i - 1], lane.line[i]));
    }
    return distance;
}

Region Map::GetBuiltRegion() const {
    Region built;
    for (const Building& building : buildings) {
        built = built + Region(building.box);
        if (building.awningSide) built = built + Region(building.GetAwning());
    }
    for (const Fence& fence : fences) built = built + Region::Band(fence.line, fence.edging->width);
    return built;
}

}  // namespace levelgen
