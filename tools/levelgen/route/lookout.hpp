#pragma once

#include <optional>
#include <vector>

#include "levelgen/route/course.hpp"

namespace levelgen {

struct TrafficCar {
    Box box;
    double speed = 0;  ///< units a second, negative in reverse
};

/// What a driver sees of the road, in the map's coordinates.
struct RoadView {
    std::vector<TrafficCar> traffic;
    std::vector<Vec> closedLights;  ///< the middles of the stop lines whose light is not green
};

/// Watches for red lights and other cars along one stroke.
class Lookout {
public:
    /// The layout and the stroke must outlive it.
    Lookout(const Layout& layout, const Stroke& stroke);

    /// The waypoint to stop at, when the way on from `progress` (in waypoints) is not clear.
    std::optional<double> FindHalt(double progress, const RoadView& road) const;

private:
    struct LightCrossing {
        std::size_t waypoint;
        Vec light;
    };

    std::optional<double> FindRedLight(double progress, const RoadView& road) const;
    std::optional<double> FindCarInTheWay(std::size_t here, const TrafficCar& other) const;
    std::optional<double> FindPlaceToGiveWay(std::size_t here, const TrafficCar& other) const;
    bool Touches(std::size_t waypoint, const Box& box) const;
    bool IsFollowing(std::size_t waypoint, const TrafficCar& other) const;

    const Stroke& stroke_;
    std::vector<std::vector<Box>> bodies_;  ///< of the rig at each waypoint
    std::vector<unsigned> lanesEntered_;  ///< at each waypoint, a bit for each lane that the rig reaches into
    std::vector<LightCrossing> crossings_;
};

}  // namespace levelgen
