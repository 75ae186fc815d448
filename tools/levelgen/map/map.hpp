#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levelgen/geometry/region.hpp"
#include "levelgen/map/scenery.hpp"

namespace levelgen {

enum class Setting { City, Snow, Desert, Storm };

/// A stretch of one surface. Later patches cover earlier ones.
struct Patch {
    const Surface* surface = nullptr;
    Region region;
};

struct PlacedProp {
    const Prop* prop = nullptr;
    Pose pose;
    double scale = 1;
    std::string paint;

    /// Its convex hull.
    Points GetOutline() const;
    /// The ground it covers, with nooks too small for a car closed.
    Region GetFootprint() const;
    double GetRadius() const { return prop->radius * scale; }
};

struct Building {
    enum class Roof { Flat, Gable, Hip, Shed, Sawtooth, Glass, Barrel, Adobe };

    Roof roof = Roof::Flat;
    Box box;
    std::string colour;
    std::string accent;  ///< of the sign and the awning
    std::string sign;
    std::optional<double> awningSide;  ///< the direction it sticks out in, in the building's own axes
    double height = 0;

    /// The ground under the awning, which must be set.
    Box GetAwning() const;
};

/// A hedge, wall or fence: an edging that stands by itself.
struct Fence {
    const Edging* edging = nullptr;
    Points line;
};

struct Road {
    enum class CentreLine { None, Dashed, Double };

    Points line;
    double width = 0;
    CentreLine centreLine = CentreLine::None;
    Region region;
};

/// A place to park. Its heading is that of a car driven in forwards.
struct Bay {
    enum class Kind { Straight, Slanted, Parallel };

    std::string row;
    int number = 0;
    Kind kind = Kind::Straight;
    Box box;
    std::string use;     ///< what one stops here for; it picks the stage's text
    std::string colour;  ///< of its lines; empty for none
};

/// A line of barriers or a boom gate across a road. The heading is that of the traffic it stops.
struct Closure {
    Pose pose;
    double width = 0;
};

struct TrafficLight {
    Closure stopLine;
    bool startsGreen = false;
};

struct Lane {
    std::string category;
    Points line;
};

/// Props that the painter strews over free land.
struct Scatter {
    std::vector<const Prop*> props;
    int count = 0;
    const Surface* on = nullptr;
    Box within;
};

/// A place that levels are set in. Its origin is the top left corner.
/// Everything outside `ground` is solid, and so is whatever stands on it.
struct Map {
    std::string name;
    std::string title;
    std::string sourceText;
    Setting setting = Setting::City;
    Vec size;

    Region ground;  ///< where the edging runs
    Region free;    ///< `ground` within the bounds, less what stands on it
    const Edging* edging = nullptr;
    std::vector<Patch> land;    ///< outside `ground`
    std::vector<Patch> floors;  ///< inside it
    std::vector<Road> roads;
    std::vector<Figure> markings;
    std::vector<Building> buildings;
    std::vector<Fence> fences;
    std::vector<PlacedProp> props;
    std::vector<Scatter> scatters;

    std::map<std::string, Bay> bays;
    std::map<std::string, Pose> spots;
    std::map<std::string, Closure> gates;
    std::map<std::string, Closure> blocks;
    std::vector<TrafficLight> lights;
    std::vector<Lane> lanes;
    std::vector<const Prop*> clutter;  ///< what levels may leave lying in the way
    std::vector<std::string> fleet;    ///< the vehicle styles parked here

    Box GetBounds() const { return Box::FromCorner(0, 0, size.x, size.y); }
    /// To the middle of the nearest lane; infinite without lanes.
    double GetDistanceToLanes(Vec point) const;
    /// Buildings with their awnings, and fences.
    Region GetBuiltRegion() const;
};

}  // namespace levelgen
