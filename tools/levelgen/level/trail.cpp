#include "levelgen/level/trail.hpp"

#include <algorithm>

namespace levelgen {
namespace {

/// Pickups keep this far from each other, and from the targets and the cars that the player starts in.
constexpr double kPickupSpacing = 56;
constexpr double kPickupMargin = 34;
/// Strokes shorter than this are shunting, which a player does in a way of their own.
constexpr double kShortestStroke = 130;
constexpr double kGuideSpacing = 84;
constexpr double kGuideMargin = 36;

/// The places that the car's middle passes on its way forwards, outside targets and starting places.
std::vector<Trail::Guide> ListOpenPlaces(const Layout& layout, const Course& course) {
    std::vector<Box> taken;
    for (const PlacedVehicle& vehicle : layout.vehicles) {
        if (!vehicle.name.empty()) taken.push_back(vehicle.GetBox().Grown(kPickupMargin));
    }
    for (const Stage& stage : layout.stages) {
        if (stage.kind != Stage::Kind::Checkpoint) taken.push_back(stage.area.Grown(kPickupMargin));
    }
    std::vector<Trail::Guide> places;
    for (const Stroke& stroke : course) {
        if (stroke.direction < 0 || stroke.GetLength() < kShortestStroke) continue;
        for (const Waypoint& waypoint : stroke.waypoints) {
            const Pose centre = stroke.rig.GetCarPose(waypoint.state);
            if (std::ranges::any_of(taken, [&](const Box& box) { return box.Contains(centre.at); })) continue;
            // In a bend the car's middle moves a little inwards of where its nose points.
            const double slip = std::atan(-stroke.rig.car->rearAxle * waypoint.curvature);
            places.push_back({{centre.at, centre.heading + slip}, waypoint.stage});
        }
    }
    return places;
}

bool IsNearPickup(const Trail& trail, Vec at, double distance) {
    return std::ranges::any_of(
        trail.pickups, [&](const Trail::Pickup& pickup) { return Length(pickup.at - at) < distance; });
}

}  // namespace

Trail LayTrail(const Layout& layout, const Course& course) {
    const std::vector<Trail::Guide> places = ListOpenPlaces(layout, course);
    std::vector<std::string> names(layout.coins, game::level_format::kPickupCoin);
    names.insert(names.begin() + layout.coins / 2, layout.bonuses.begin(), layout.bonuses.end());

    Trail trail;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto place =
            places.begin() + static_cast<std::ptrdiff_t>(places.size() * (2 * i + 1) / (2 * names.size()));
        const auto isFree = [&](const Trail::Guide& other) {
            return !IsNearPickup(trail, other.pose.at, kPickupSpacing);
        };
        place = std::find_if(place, places.end(), isFree);
        if (place == places.end()) place = std::ranges::find_if(places, isFree);
        if (place == places.end())
            throw bake::SourceError(layout.source, "the way is too short for so many coins");
        trail.pickups.push_back({names[i], place->pose.at});
    }
    for (const Trail::Guide& place : places) {
        const bool crowded = std::ranges::any_of(trail.guides, [&](const Trail::Guide& other) {
            return other.stage == place.stage && Length(other.pose.at - place.pose.at) < kGuideSpacing;
        });
        if (!crowded && !IsNearPickup(trail, place.pose.at, kGuideMargin)) trail.guides.push_back(place);
    }
    return trail;
}

}  // namespace levelgen
