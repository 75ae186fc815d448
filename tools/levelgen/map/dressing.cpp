/*
 * Places props on a map in two ways: in a row around the ground, and at random over chosen
 * surfaces. Both draw a varied prop from the dice, then keep it only if it is clear of what is
 * built, of the ground and of the props already there. ScatterProps starts from the map's own
 * props, so borders must be added before it for the scattered props to avoid them.
 */
#include "levelgen/map/dressing.hpp"

#include <algorithm>

#include "levelgen/geometry/distance_field.hpp"

namespace levelgen {
namespace {

constexpr double kFieldCell = 4;
constexpr int kTriesPerProp = 30;
/// Props of this height are trees, whose crowns may reach over each other and over paths.
constexpr double kCrownHeight = 14;
constexpr double kCrownOverlap = 0.72;

bool IsCrown(const PlacedProp& placed) {
    return placed.prop->spins && placed.prop->height >= kCrownHeight;
}

// The circles around the props settle distant pairs cheaply, before any outlines are compared. Two
// crowns are judged by distance alone: with radii 20 and 30 their reach is 50, and they may stand
// as close as 36.
bool IsClearOf(const std::vector<PlacedProp>& others, const PlacedProp& placed) {
    return std::ranges::none_of(others, [&](const PlacedProp& other) {
        const double reach = placed.GetRadius() + other.GetRadius();
        if (Length(other.pose.at - placed.pose.at) > reach) return false;
        if (IsCrown(placed) && IsCrown(other))
            return Length(other.pose.at - placed.pose.at) < reach * kCrownOverlap;
        return !(Region(placed.GetOutline()).Grown(2) & Region(other.GetOutline())).IsEmpty();
    });
}

Region GetLandOf(const Map& map, const Surface* surface) {
    Region land;
    for (std::size_t i = 0; i < map.land.size(); ++i) {
        if (map.land[i].surface == surface) land = land + GetVisibleLand(map, i);
    }
    return land;
}

}  // namespace

// The braces draw from the dice in the order of the fields, and a prop that does not spin takes no
// draw for its angle. Reordering or adding a draw changes every later prop from the same dice.
PlacedProp Vary(const Prop& prop, const Pose& pose, Dice& dice) {
    return {.prop = &prop,
            .pose = {pose.at, prop.spins ? dice.Angle() : pose.heading},
            .scale = 1 + dice.Spread(prop.sizeSpread),
            .paint = dice.Pick(prop.paints)};
}

std::vector<Pose> PosesAround(const Region& region, double spacing) {
    std::vector<Pose> poses;
    for (Points contour : region.GetContours()) {
        contour.push_back(contour.front());
        const auto along = PosesAlong(contour, spacing);
        // The contour was closed by repeating its first point, so the first pose is left out to
        // keep that point from being used twice.
        if (!along.empty()) poses.insert(poses.end(), along.begin() + 1, along.end());
    }
    return poses;
}

// Land later in the list lies over earlier land, and the ground lies over all of it: of three
// pieces, the first loses the other two, the last only the ground.
Region GetVisibleLand(const Map& map, std::size_t index) {
    Region visible = map.land[index].region - map.ground;
    for (std::size_t later = index + 1; later < map.land.size(); ++later)
        visible = visible - map.land[later].region;
    return visible;
}

void AddBorder(Map& map, const Scatter& border, double offset, double spacing, Dice& dice) {
    Region taken = map.GetBuiltRegion();
    // With a surface given, all other land nearby counts as taken, so an outline that reaches even
    // partly off that surface is refused.
    if (border.on)
        taken = taken + (Region(map.GetBounds().Grown(offset)) - GetLandOf(map, border.on) - map.ground);
    for (const Pose& pose : PosesAround(map.ground.Grown(offset), spacing)) {
        const Prop& prop = *dice.Pick(border.props);
        const PlacedProp placed = Vary(prop, {pose.at, pose.heading + kPi / 2}, dice);
        // A refused place stays empty, with no second try, though its draws are spent.
        if (!border.within.Contains(pose.at) || !IsClearOf(map.props, placed)) continue;
        const Region outline(placed.GetOutline());
        if ((outline & taken).IsEmpty() && (outline & map.ground).IsEmpty()) map.props.push_back(placed);
    }
}

std::vector<PlacedProp> ScatterProps(const Map& map) {
    std::vector<PlacedProp> props = map.props;
    const Region taken = map.GetBuiltRegion() + map.ground.Grown(map.edging->width);
    const DistanceField open(Region(map.GetBounds()) - taken, map.size, kFieldCell);
    std::map<const Surface*, DistanceField> surfaces;
    // Seeded by the map's name, so the same map gets the same props on each run.
    Dice dice(map.name);
    for (const Scatter& scatter : map.scatters) {
        // Tested first because try_emplace would have GetLandOf work out the region even for a
        // surface already stored.
        if (!surfaces.contains(scatter.on)) {
            surfaces.try_emplace(scatter.on, GetLandOf(map, scatter.on), map.size, kFieldCell);
        }
        int left = scatter.count;
        // The tries are shared by the whole scatter: a count of 10 gets 300, and when they run out
        // fewer props are placed, without an error.
        for (int tries = left * kTriesPerProp; tries > 0 && left > 0; --tries) {
            const Prop& prop = *dice.Pick(scatter.props);
            const PlacedProp placed =
                Vary(prop, {dice.Within(scatter.within), scatter.within.pose.heading}, dice);
            const double radius = placed.GetRadius();
            // A crown of radius 50 needs 36 to the edge of the open area and 25 to the edge of its
            // surface; any other prop of that radius needs 50 for both.
            if (open.At(placed.pose.at) < radius * (IsCrown(placed) ? kCrownOverlap : 1)) continue;
            if (surfaces.at(scatter.on).At(placed.pose.at) < (IsCrown(placed) ? radius / 2 : radius))
                continue;
            if (!IsClearOf(props, placed)) continue;
            props.push_back(placed);
            --left;
        }
    }
    return props;
}

}  // namespace levelgen
