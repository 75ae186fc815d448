/*
 * Turns a finished layout, its trail and the map's solid polygons into the JSON of one level file,
 * and a list of career layouts into the goal index. A short-lived writer fills separate JSON
 * containers for placements, triggers, shapes, lanes and captions, which are joined at the end.
 * What the player does is expressed as triggers: one sets up the start, and one per stage waits
 * for its conditions and then prepares the next stage. Triggers refer to shapes and placements by
 * name, so the names built here must agree between the place that adds an object and the action
 * that shows, hides or disables it.
 */
#include "levelgen/level/level_writer.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

#include "game/progression/goal_index_format.hpp"

namespace levelgen {
namespace {

namespace format = game::level_format;
using base::Json;
using game::ActionKind;
using game::ConditionKind;
using game::LevelLayer;
using game::LevelObjectKind;

// Counts the finished stages. The start trigger sets it to 0, each stage's trigger requires its
// own index and then increments it, so stages can only be completed in order.
constexpr char kStageVariable[] = "stage";
constexpr int kStageMoney = 1000;
constexpr int kPulsing = 1;
constexpr double kWallThickness = 40;
constexpr std::size_t kMostCorners = 40;
constexpr double kLanePointSpacing = 50;
// Lane intervals are written in hundredths of a second.
constexpr double kLaneValuesPerSecond = 100;
constexpr double kCheckpointLineWidth = 150;
/// The game moves a stop line's inner point by this much, after which it must lie off the line.
constexpr Vec kStopLineNudge = {5, 5};
constexpr double kStopLineDepth = 10;
/// The game tells headings apart by quadrant, which says nothing useful of a bay near a diagonal.
constexpr double kWidestQuadrantOffset = Radians(32);

// Empty arguments are left out of the entry altogether, so a caller that must pass a name has to
// make sure that it is not empty. The string "0" is not empty and is written.
template <class Kind>
Json Entry(Kind kind, const std::string& first = {}, const std::string& second = {}) {
    Json entry = {{format::kType, format::NameOf(kind)}};
    if (!first.empty()) entry[format::kArgument1] = first;
    if (!second.empty()) entry[format::kArgument2] = second;
    return entry;
}

// The number is one-based, and the underscore ends it: without it, "stage1" would also begin the
// names of stage 10's marks.
std::string StagePrefix(std::size_t stage) {
    return fmt::format("stage{}_", stage + 1);
}

// Good for one call of Write, since the containers are never emptied and a second call would add
// everything again. It keeps references to its arguments, which must outlive it.
class LevelWriter {
public:
    // `origin_` is computed from `map_`, which works because `map_` is declared, and so
    // initialised, before it.
    LevelWriter(const Layout& layout, const Scenery& scenery, SpriteBook& sprites)
        : layout_(layout),
          map_(*layout.map),
          scenery_(scenery),
          sprites_(sprites),
          origin_(map_.size * 0.5) {}

    Json Write(const Trail& trail, const std::vector<Points>& mapSolids) {
        for (const Points& solid : mapSolids) AddShape(format::kDefaultShapeName, format::kShapeSolid, solid);
        AddVehicles();
        AddObstacles();
        AddTrail(trail);
        if (layout_.night) AddLamps();
        if (layout_.lights) AddLights();
        if (layout_.trafficSeconds > 0) AddLanes();
        AddStart();
        for (std::size_t i = 0; i < layout_.stages.size(); ++i) AddStage(i);

        // The bounds are the left and top edges followed by width and height, so a map of 1000 by
        // 600 gives -500, -300, 1000, 600.
        return {{format::kName, map_.title},
                {format::kAssetPath, GetBackgroundPath(map_)},
                {format::kNight, layout_.night},
                {format::kBounds,
                 {std::lround(-origin_.x), std::lround(-origin_.y), std::lround(map_.size.x),
                  std::lround(map_.size.y)}},
                {format::kPlacements, placements_},
                {format::kTriggers, triggers_},
                {format::kShapes, shapes_},
                {format::kAreas, lanes_},
                {format::kCaptions, stages_}};
    }

private:
    // The returned reference lets the caller add further keys, but it points into the layer's
    // array and may dangle after the next placement in that layer. A layer's array comes into
    // being with its first placement.
    Json& Place(LevelLayer layer, LevelObjectKind kind, const std::string& name, const std::string& model,
                const Pose& pose, bool visible = true) {
        const auto tenths = [](double value) { return std::round(value * 10) / 10; };
        // Unnamed objects take their model's name, so names may repeat. An object that a trigger
        // refers to needs a name of its own.
        Json placement = {{format::kName, name.empty() ? model : name},
                          {format::kType, format::NameOf(kind)},
                          {format::kTemplate, model},
                          {format::kX, tenths(pose.at.x - origin_.x)},
                          {format::kY, tenths(pose.at.y - origin_.y)},
                          {format::kRotation, std::lround(Degrees(pose.heading))}};
        if (!visible) placement[format::kVisible] = false;
        return placements_[std::string(format::NameOf(layer))].emplace_back(std::move(placement));
    }

    /// A decoration that shows only while its stage is under way.
    Json& Mark(std::size_t stage, LevelLayer layer, const std::string& sprite, const Pose& pose) {
        // Only the first stage's marks start visible; the others wait for the ShowMatching action
        // of the stage before. `marks_` counts across the whole level, so no two marks share a
        // name.
        return Place(layer, LevelObjectKind::Decoration, StagePrefix(stage) + std::to_string(++marks_),
                     sprite, pose, stage == 0);
    }

    // Points are rounded to whole units, more coarsely than placements, which keep tenths.
    void AddShape(const std::string& name, const char* type, const Points& points) {
        Json list = Json::array();
        for (const Vec point : points)
            list.push_back({std::lround(point.x - origin_.x), std::lround(point.y - origin_.y)});
        shapes_.push_back({{format::kName, name}, {format::kType, type}, {format::kPoints, std::move(list)}});
    }

    void AddVehicles() {
        for (const PlacedVehicle& vehicle : layout_.vehicles) {
            const LevelObjectKind kind =
                vehicle.model->isTrailer ? LevelObjectKind::Trailer : LevelObjectKind::Car;
            Place(LevelLayer::Cars, kind, vehicle.name, vehicle.model->name, vehicle.pose, vehicle.visible);
        }
    }

    void AddObstacles() {
        for (const PlacedProp& obstacle : layout_.obstacles) {
            Place(LevelLayer::Props, LevelObjectKind::Decoration, "", sprites_.AddProp(*obstacle.prop),
                  obstacle.pose);
            // An outline may be split into several polygons, so one obstacle can add more than one
            // solid shape. They share the default name, as no action has to find them.
            for (const Points& solid : Region(obstacle.GetOutline()).SplitIntoPolygons(kMostCorners)) {
                AddShape(format::kDefaultShapeName, format::kShapeSolid, solid);
            }
        }
    }

    void AddTrail(const Trail& trail) {
        for (const Trail::Pickup& pickup : trail.pickups)
            Place(LevelLayer::Pickups, LevelObjectKind::Pickup, "", pickup.name, {pickup.at});
        // Guides belong to a stage and are shown and hidden with it, unlike pickups, which are
        // there from the start.
        for (const Trail::Guide& guide : trail.guides)
            Mark(guide.stage, LevelLayer::Markings, sprites_.AddGuide(), guide.pose);
    }

    void AddLamps() {
        for (const PlacedProp& placed : map_.props) {
            // A prop names its glow by the name of another prop, which is placed at the same pose
            // over it.
            if (placed.prop->glow.empty()) continue;
            Place(LevelLayer::Structures, LevelObjectKind::Decoration, "",
                  sprites_.AddProp(scenery_.GetProp(placed.prop->glow)), placed.pose);
        }
    }

    void AddLights() {
        for (const TrafficLight& light : map_.lights) {
            const auto& [pose, width] = light.stopLine;
            // The line is written as one end, an inner point off the line, and the other end. The
            // game's nudge is subtracted beforehand so that it cancels out: an inner point meant
            // for (110, 100) is written as (105, 95), before the shift to the map's middle.
            AddShape(format::kDefaultShapeName,
                     light.startsGreen ? format::kShapeLightGreen : format::kShapeLightRed,
                     {pose.Moved(0, -width / 2).at, pose.Moved(kStopLineDepth).at - kStopLineNudge,
                      pose.Moved(0, width / 2).at});
        }
    }

    void AddLanes() {
        for (const Lane& lane : map_.lanes) {
            // `lanes_` grows by one on each pass, so its size numbers the lanes from 1. The same
            // name links the shape to the entry in `lanes_`.
            const std::string name = fmt::format("lane{}", lanes_.size() + 1);
            Points points;
            for (const Pose& pose : PosesAlong(lane.line, kLanePointSpacing)) points.push_back(pose.at);
            AddShape(name, format::kShapeLane, points);
            // Each lane is a little slower than the last, so that their cars do not arrive in step.
            const double seconds = layout_.trafficSeconds * (1 + 0.13 * static_cast<double>(lanes_.size()));
            // With 8 seconds of traffic the first three lanes get 800, 904 and 1008.
            lanes_.push_back({{format::kAreaShape, name},
                              {format::kAreaText, lane.category},
                              {format::kValue, std::lround(seconds * kLaneValuesPerSecond)}});
        }
    }

    // Triggers are keyed by name, so a second one of the same name would replace the first.
    void AddTrigger(const std::string& name, Json conditions, Json actions) {
        triggers_[name] = {{format::kConditions, std::move(conditions)},
                           {format::kActions, std::move(actions)}};
    }

    void AddStart() {
        // The first vehicle must exist and have a name, or the action would be written without its
        // argument.
        Json actions = Json::array({Entry(ActionKind::SetPref, kStageVariable, "0"),
                                    Entry(ActionKind::SelectCar, layout_.vehicles[0].name)});
        // A race needs a second named vehicle too, the other starting car.
        if (layout_.IsRace()) actions.push_back(Entry(ActionKind::SelectCar, layout_.vehicles[1].name));
        if (layout_.towedAtStart)
            actions.push_back(Entry(ActionKind::AttachTrailer, layout_.towedAtStart->name));
        // Saved last, so that the counter, the car and any trailer are set up before it.
        actions.push_back(Entry(ActionKind::SaveCheckpoint));
        AddTrigger("start", Json::array({Entry(ConditionKind::Start)}), std::move(actions));
    }

    void MarkTarget(std::size_t index) {
        using Symbol = SpriteBook::Symbol;
        const Stage& stage = layout_.stages[index];
        Symbol symbol = Symbol::Parking;
        switch (stage.kind) {
            case Stage::Kind::Park: break;
            case Stage::Kind::Drop: symbol = Symbol::Trailer; break;
            case Stage::Kind::Hitch: symbol = Symbol::Hitch; break;
            case Stage::Kind::Gate: symbol = Symbol::Stop; break;
            case Stage::Kind::Checkpoint: symbol = Symbol::Flag; break;
        }
        if (stage.kind == Stage::Kind::Checkpoint) {
            Mark(index, LevelLayer::Bays, sprites_.AddCheckpoint(kCheckpointLineWidth), stage.area.pose);
        } else {
            // The variant is set through the returned reference at once, before the next Mark can
            // move the layer's entries.
            Mark(index, LevelLayer::Bays, sprites_.AddHalo(stage.area.size),
                 stage.area.pose)[format::kVariant] = kPulsing;
            Mark(index, LevelLayer::Bays, sprites_.AddTarget(stage.area.size), stage.area.pose);
        }
        // Only the position is passed on, so the symbol does not turn with the bay.
        Mark(index, LevelLayer::Bays, sprites_.AddSymbol(symbol), {stage.area.pose.at});
    }

    Json GetConditions(std::size_t index, const std::string& area) const {
        const Stage& stage = layout_.stages[index];
        Json conditions =
            Json::array({Entry(ConditionKind::PrefEquals, kStageVariable, std::to_string(index))});
        if (stage.kind != Stage::Kind::Checkpoint) conditions.push_back(Entry(ConditionKind::CarStopped));
        // The nearest quarter turn and the distance from it: 100 degrees gives quadrant 1 and is
        // 10 degrees off, so the heading is checked; 50 degrees also gives 1 but is 40 degrees
        // off, beyond the limit of 32, so it is not.
        const long quadrant = std::lround(stage.area.pose.heading / (kPi / 2));
        const bool square = std::abs(stage.area.pose.heading - static_cast<double>(quadrant) * kPi / 2) <
                            kWidestQuadrantOffset;
        // A checkpoint is taken in passing and a drop is judged by the trailer, so neither checks
        // the car's heading. Adding 4 brings negative quadrants into 0 to 3: -90 degrees gives -1
        // and is written as 3.
        if (square && stage.kind != Stage::Kind::Checkpoint && stage.kind != Stage::Kind::Drop) {
            conditions.push_back(Entry(ConditionKind::Heading, std::to_string((quadrant + 4) % 4)));
        }
        conditions.push_back(Entry(
            stage.kind == Stage::Kind::Drop ? ConditionKind::TrailerInArea : ConditionKind::CarInArea, area));
        return conditions;
    }

    /// Builds the closed gate, and adds the actions that open it.
    void AddGate(const std::string& name, Json& actions) {
        // Throws if the map has no gate of this name.
        const Box bar = GetGateBar(map_.gates.at(name));
        AddShape("gate_" + name, format::kShapeSolid, bar.GetCorners());
        Place(LevelLayer::Structures, LevelObjectKind::Decoration, "bar_" + name,
              sprites_.AddGateBar(bar.size), bar.pose);
        // The solid shape and the visible bar are separate objects, so opening the gate takes an
        // action for each.
        actions.push_back(Entry(ActionKind::DisableObject, "gate_" + name));
        actions.push_back(Entry(ActionKind::Hide, "bar_" + name));
    }

    void AddStage(std::size_t index) {
        const Stage& stage = layout_.stages[index];
        const std::string area = fmt::format("area{}", index + 1);
        AddShape(area, format::kShapeArea, stage.area.GetCorners());
        MarkTarget(index);
        stages_.push_back({{format::kStageText, stage.text}, {format::kStageValue, kStageMoney}});

        // Incrementing the counter makes this trigger's own condition false and the next stage's
        // true.
        Json actions =
            Json::array({Entry(ActionKind::AdvanceStage), Entry(ActionKind::IncrementPref, kStageVariable)});
        // The last stage only finishes the level: it has no sequel, so no gate is built and no
        // trailer or car is changed for it.
        if (index + 1 == layout_.stages.size()) {
            actions.push_back(Entry(ActionKind::Finish));
        } else {
            AddSequel(stage, actions);
            actions.push_back(Entry(ActionKind::HideMatching, StagePrefix(index)));
            actions.push_back(Entry(ActionKind::ShowMatching, StagePrefix(index + 1)));
            // Comes after the sequel and the change of marks, so that the checkpoint follows
            // everything the next stage relies on.
            actions.push_back(Entry(ActionKind::SaveCheckpoint));
        }
        AddTrigger(fmt::format("stage{}", index + 1), GetConditions(index, area), std::move(actions));
    }

    /// What a stage changes for the next one.
    void AddSequel(const Stage& stage, Json& actions) {
        if (stage.kind == Stage::Kind::Gate) AddGate(stage.subject, actions);
        // The towed trailer takes the place of the one standing on the map, so the placed one is
        // hidden. A drop does the reverse: it detaches the towed trailer and shows the placed one.
        if (stage.kind == Stage::Kind::Hitch) {
            actions.push_back(Entry(ActionKind::HitchTrailer, stage.subject));
            actions.push_back(Entry(ActionKind::Hide, stage.subject));
        }
        if (stage.kind == Stage::Kind::Drop) {
            actions.push_back(Entry(ActionKind::DetachTrailer));
            actions.push_back(Entry(ActionKind::Show, stage.subject));
        }
        // The car changes are listed after the trailer actions, which concern the car that has
        // just been driven.
        if (!stage.nextCar.empty()) actions.push_back(Entry(ActionKind::SelectCar, stage.nextCar));
        if (!stage.nextModel.empty()) actions.push_back(Entry(ActionKind::ReplaceCar, stage.nextModel));
    }

    const Layout& layout_;
    const Map& map_;
    const Scenery& scenery_;
    SpriteBook& sprites_;
    Vec origin_;
    int marks_ = 0;
    Json placements_ = Json::object();
    Json triggers_ = Json::object();
    Json shapes_ = Json::array();
    Json lanes_ = Json::array();
    Json stages_ = Json::array();
};

}  // namespace

// Race numbers are counted from 1 again in their own set: level 300 is the career's last, and 301
// is race 1.
std::string GetLevelPath(int number) {
    return number > kCareerLevelCount
               ? format::LevelSetPath(format::kRaceLevelSet, number - kCareerLevelCount)
               : format::LevelPath(number);
}

std::string GetBackgroundPath(const Map& map) {
    return "maps/" + map.name + ".png";
}

std::vector<Points> GetMapSolids(const Map& map) {
    // Growing the bounds first leaves a wall around the map even where the free ground reaches its
    // edge.
    return (Region(map.GetBounds().Grown(kWallThickness)) - map.free).SplitIntoPolygons(kMostCorners);
}

Json WriteLevel(const Layout& layout, const Trail& trail, const std::vector<Points>& mapSolids,
                const Scenery& scenery, SpriteBook& sprites) {
    return LevelWriter(layout, scenery, sprites).Write(trail, mapSolids);
}

Json WriteGoalIndex(const std::vector<const Layout*>& career) {
    namespace index = game::goal_index_format;
    // Every key is created up front, so a colour or class that no level uses still gets an entry,
    // with an empty list. It also makes `at` below throw for a colour or class that is not in the
    // format's lists.
    std::map<std::string, std::set<int>> levels = {{index::kMarkedLevels, {}}, {index::kNamedLevels, {}}};
    for (const std::string_view name : format::kVehicleColorNames) levels[std::string(name)];
    for (const std::string_view name : format::kVehicleClassNames) levels[std::string(name)];

    // The counts carry no level numbers; a level is known only by its position, which is why the
    // career must be in order.
    std::vector<int> coins;
    for (const Layout* layout : career) {
        coins.push_back(layout->coins);
        for (const Stage& stage : layout->stages) {
            // Only these two kinds count towards goals. A parking stage needs a car in its rig,
            // and a drop needs a trailer.
            if (stage.kind == Stage::Kind::Park) {
                levels.at(stage.rig.car->colour).insert(layout->number);
                levels.at(stage.rig.car->vehicleClass).insert(layout->number);
            } else if (stage.kind == Stage::Kind::Drop) {
                levels[index::kMarkedLevels].insert(layout->number);
                if (stage.rig.trailer->name == index::kNamedObject)
                    levels[index::kNamedLevels].insert(layout->number);
            }
        }
    }
    Json json = {{index::kPickupCounts, fmt::format("{}", fmt::join(coins, ","))}};
    // The sets keep numbers ascending and free of duplicates, so a level that parks two cars of
    // one colour is listed once, as in "4,17".
    for (const auto& [name, numbers] : levels) json[name] = fmt::format("{}", fmt::join(numbers, ","));
    return json;
}

}  // namespace levelgen
