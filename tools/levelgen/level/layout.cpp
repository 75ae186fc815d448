#include "levelgen/level/layout.hpp"

#include <algorithm>
#include <set>

#include "levelgen/geometry/distance_field.hpp"
#include "levelgen/geometry/region.hpp"
#include "levelgen/level/stage_texts.hpp"
#include "levelgen/level/start_view.hpp"
#include "levelgen/map/dressing.hpp"

namespace levelgen {
namespace {

/// Room is what a target is wider than its vehicle. It is this much more generous lengthways.
constexpr double kLengthwaysRoom = 1.25;
constexpr double kDefaultRoom = 26;
constexpr double kPadRoom = 34;
constexpr double kSmallestRoom = 8;
/// How far a target may stick out of its bay: at the mouth, and at both sides together.
constexpr double kLongestOverhang = 40;
constexpr double kWidestOverhang = 8;
constexpr double kGateBarThickness = 8;
constexpr double kGatePadGap = 22;
constexpr double kHitchGap = 3;
constexpr Vec kCheckpointSize = {230, 280};
constexpr double kGridHalfWidth = 36;
constexpr double kBarrierLength = 50;
/// From this share of taken bays on, the bays beside a target are always taken.
constexpr double kBusyShare = 0.4;
/// A parked vehicle leaves this much of its bay free, and should fill at least this share of its length.
constexpr Vec kParkedRoom = {8, 10};
constexpr double kLongBay = 180;
constexpr double kSnugShare = 0.55;
constexpr double kClutterGap = 70;
constexpr double kLaneHalfWidth = 50;
constexpr int kTriesPerClutter = 400;
/// A start under the controls moves ahead in these steps, as far as the ground allows.
constexpr double kStartStep = 10;
constexpr double kFurthestStartMove = 400;

/// Real car parks are mostly grey and white, which also lets the player's car stand out.
const std::vector<std::string> kParkedColours = {"white", "white",  "white",  "silver", "silver", "silver",
                                                 "black", "black",  "blue",   "blue",   "red",    "red",
                                                 "green", "yellow", "orange", "purple", "pink"};

class LayoutBuilder {
public:
    /// `startAhead`: the car starts at least this far ahead of its spot.
    LayoutBuilder(const Recipe& recipe, const Map& map, const Scenery& scenery, const Fleet& fleet,
                  double startAhead = 0)
        : recipe_(recipe),
          map_(map),
          scenery_(scenery),
          fleet_(fleet),
          dice_(map.name, std::llround(recipe.header.Option("seed", recipe.number))),
          startAhead_(startAhead) {}

    Layout Build() {
        const Statement& header = recipe_.header;
        ReadHeader(header);
        std::size_t stagesRead = 0;
        for (const Statement& step : recipe_.steps) {
            ReadStep(step);
            step.RequireAllUsed();
            for (std::size_t i = stagesRead; i < layout_.stages.size(); ++i)
                layout_.stages[i].origin = step.GetLocation().ToString() + ": " + step.GetKeyword();
            stagesRead = layout_.stages.size();
        }
        CheckTargetsInView();
        if (!layout_.stages.empty() &&
            layout_.stages.front().area.Overlaps(layout_.vehicles.front().GetBox()))
            header.Fail("the car starts on its target");
        if (layout_.legs.empty() || !layout_.legs.back().stops || start_)
            header.Fail("a level must end with a stop");
        for (const std::string& name : SplitList(header.Text("closed")))
            Close(header.Lookup(map_.blocks, name, "block"));
        FillBays(header.Option("fill", 0) / 100, header.Option("squeeze", 0));
        Litter(static_cast<int>(header.Option("clutter", 0)));
        header.RequireAllUsed();
        ListObstacles();
        if (layout_.IsRace()) {
            layout_.secondStart = layout_.legs.front();
            layout_.secondStart->start = rig_.PlaceCar(layout_.vehicles[1].pose);
        }
        return std::move(layout_);
    }

    /// A target that the start shows under the controls, where the car may start further ahead.
    bool MayMoveStartToShowTarget() const { return startMayMove_ && hiddenAtStart_; }

private:
    /// Something that is in the way during some of the legs only.
    struct Presence {
        Points outline;
        std::size_t firstLeg = 0;
        std::size_t endLeg = SIZE_MAX;
    };

    const VehicleModel& Model(const Statement& s, const std::string& name, bool trailer) const {
        const VehicleModel& model = s.Lookup(fleet_, name, "vehicle");
        if (model.isTrailer != trailer) s.Fail("'" + name + (trailer ? "' is no trailer" : "' is a trailer"));
        return model;
    }

    const Bay& TakeBay(const Statement& s, const std::string& name) {
        reservedBays_.insert(name);
        return s.Lookup(map_.bays, name, "bay");
    }

    /// A spot, or a bay that was driven into forwards unless the statement says `back`.
    Pose TakePlace(const Statement& s, const std::string& name) {
        if (map_.spots.contains(name)) return map_.spots.at(name);
        const Pose pose = TakeBay(s, name).box.pose;
        return s.Flag("back") ? pose.Reversed() : pose;
    }

    Pose NamedOrGivenPose(const Statement& s) {
        return s.CountNumbers() > 0 ? s.PoseAt(0) : TakePlace(s, s.Word(0));
    }

    /// Headings are whole degrees in a level file.
    std::string AddVehicle(const VehicleModel& model, Pose pose, const std::string& role,
                           bool visible = true) {
        pose.heading = Radians(std::round(Degrees(pose.heading)));
        std::string name = role.empty() ? role : role + std::to_string(layout_.vehicles.size() + 1);
        layout_.vehicles.push_back({&model, pose, name, visible});
        if (!role.empty()) reserved_.push_back(layout_.vehicles.back().GetBox());
        return name;
    }

    void ReadHeader(const Statement& s) {
        layout_.number = recipe_.number;
        layout_.map = &map_;
        layout_.source = s.GetLocation();
        layout_.night = s.Flag("night");
        room_ = s.Option("room", kDefaultRoom);
        const Pose from = TakePlace(s, s.Text("from"));
        startMayMove_ = !layout_.IsRace() && map_.spots.contains(s.Text("from"));
        if (layout_.IsRace()) {
            rig_.car = &GetLargestCatalogueCar(fleet_);
            // The outer car starts ahead, so that both have the same way to go.
            const auto places = [&](const Pose& place) {
                std::vector<Pose> poses;
                for (const int side : {-1, 1})
                    poses.push_back(place.Moved(side * s.Option("stagger", 0) / 2, side * kGridHalfWidth));
                return poses;
            };
            for (const Pose& pose : places(ClearOfControls(s, from, places)))
                AddVehicle(*rig_.car, pose, "player");
        } else {
            layout_.trafficSeconds = s.Option("traffic", 0);
            if (layout_.trafficSeconds > 0 && map_.lanes.empty()) s.Fail("the map has no lanes");
            layout_.lights = s.Flag("lights") || layout_.trafficSeconds > 0;
            layout_.coins = static_cast<int>(s.Option("coins", 0));
            if (s.Flag("life")) layout_.bonuses.push_back(game::level_format::kPickupLife);
            if (s.Flag("hint")) layout_.bonuses.push_back(game::level_format::kPickupHint);
            rig_.car = &Model(s, s.Text("car"), false);
            if (const std::string towed = s.Text("tow"); !towed.empty())
                layout_.towedAtStart = rig_.trailer = &Model(s, towed, true);
            AddVehicle(*rig_.car,
                       ClearOfControls(s, from, [](const Pose& place) { return std::vector{place}; }),
                       "player");
        }
        start_ = rig_.PlaceCar(layout_.vehicles.front().pose);
        for (const Box& box : rig_.GetBoxes(*start_)) reserved_.push_back(box);
    }

    /// The first place ahead of `from` where the starting cars, as `places` puts them, stand on free ground
    /// and clear of the controls on the screen: a player must see the car they drive.
    template <class Places>
    Pose ClearOfControls(const Statement& s, const Pose& from, const Places& places) const {
        ScreenCover covering;
        for (double ahead = startAhead_; ahead <= kFurthestStartMove; ahead += kStartStep) {
            const Pose place = from.Moved(ahead);
            std::vector<Box> boxes;
            for (const Pose& pose : places(place)) {
                const std::vector<Box> rig = rig_.GetBoxes(rig_.PlaceCar(pose));
                boxes.insert(boxes.end(), rig.begin(), rig.end());
            }
            const bool onGround = ahead == 0 || std::ranges::all_of(boxes, [&](const Box& box) {
                                      return (Region(box) - map_.free).GetArea() < 1;
                                  });
            if (!onGround) break;
            // The car is looked for with the controls that the game starts with; its targets, which the
            // player must find, with every scheme.
            covering = FindCoveringControls(map_.GetBounds(), place, rig_.car->size.x, boxes, ShowsCaptions(),
                                            game::kControlsFootprints, {game::kControlsSchemes.data(), 1});
            if (!covering) return place;
        }
        if (!covering) s.Fail("the car starts off the ground");
        s.Fail(fmt::format("the car starts under {} on {}", covering.part, covering.DescribeScreen()));
    }

    /// A stage's caption shows below the bar for a while as the stage begins; a race has none.
    bool ShowsCaptions() const { return !layout_.IsRace(); }

    /// Where the camera comes to rest once the stage is done: the way that the car last drove.
    std::vector<Vec> GetDoneAims(const Stage& stage) const {
        const double length = stage.rig.car->size.x;
        if (stage.kind == Stage::Kind::Drop) {
            // Backing a trailer in, the camera watches the trailer, up to the moment that it stands in the
            // target; towing it in, it looks ahead of the car.
            if (stage.text != stage_texts::kTowIn) return {stage.area.pose.at};
            const Pose car = stage.rig.GetCarPose(stage.rig.PlaceTrailer(stage.area.pose, 0));
            return {stage.area.pose.at, GetRestingAim(car, length)};
        }
        return {GetRestingAim(stage.area.pose, length), GetRestingAim(stage.area.pose, length, true)};
    }

    /// A player must see where to go: the first target as the level starts, when it is the only one marked
    /// and its caption shows, and each target once the car stands in it. The later ones are marked as their
    /// stages begin, on the way, where `FindTargetsHiddenOnTheWay` looks at them.
    void CheckTargetsInView() {
        const Box bounds = map_.GetBounds();
        const PlacedVehicle& first = layout_.vehicles.front();
        const Vec start = GetRestingAim(first.pose, first.model->size.x);
        for (std::size_t i = 0; i < layout_.stages.size(); ++i) {
            const Stage& stage = layout_.stages[i];
            if (stage.kind == Stage::Kind::Checkpoint) continue;
            std::vector<std::pair<const char*, Vec>> aims;
            if (i == 0) aims.emplace_back("as the level starts", start);
            const std::size_t beginning = aims.size();
            const char* done = stage.kind == Stage::Kind::Drop ? "once the trailer stands in it"
                                                               : "once the car stands in it";
            for (const Vec aim : GetDoneAims(stage)) aims.emplace_back(done, aim);
            bool listed = false;
            for (std::size_t j = 0; j < aims.size(); ++j) {
                const auto& [when, aim] = aims[j];
                const bool caption = j < beginning && ShowsCaptions();
                std::vector<ScreenCover> covering =
                    FindAllCoveringControls(bounds, aim, {stage.area}, true, caption, true);
                // The caption tells what to do as the level starts, and the player reads it looking for the
                // target: it hides one that has much of it underneath, though the rest shows beside it.
                const auto isStandard = [](const ScreenCover& cover) {
                    return cover.scheme == game::ControlsScheme{};
                };
                if (caption && std::ranges::none_of(covering, isStandard)) {
                    for (const game::ControlsFootprint& footprint : game::kControlsFootprints)
                        if (MeasureCoveredShares(footprint, bounds, aim, stage.area).caption >= kHiddenShare)
                            covering.insert(covering.begin(), {&footprint, {}, "the caption"});
                }
                if (covering.empty()) continue;
                const auto standard = std::ranges::find_if(covering, isStandard);
                const bool hidden = standard != covering.end();
                const ScreenCover& cover = hidden ? *standard : covering.front();
                const std::string problem = fmt::format("the target of stage {} lies under {} on {} {}",
                                                        i + 1, cover.part, cover.DescribeScreen(), when);
                const std::string line = fmt::format("{}: {}", stage.origin, problem);
                if (!hidden) {
                    // Once for each target, unless the standard controls hide it later on.
                    if (!listed) layout_.coveredTargets.push_back(line);
                    listed = true;
                    continue;
                }
                layout_.hiddenTargets.push_back(line);
                hiddenAtStart_ = hiddenAtStart_ || (i == 0 && j == 0);
                break;
            }
        }
    }

    void ReadStep(const Statement& s) {
        using Handler = void (LayoutBuilder::*)(const Statement&);
        (this->*s.Choose<Handler>(s.GetKeyword(), {{"park", &LayoutBuilder::ReadPark},
                                                   {"stop", &LayoutBuilder::ReadStop},
                                                   {"via", &LayoutBuilder::ReadVia},
                                                   {"pass", &LayoutBuilder::ReadPass},
                                                   {"open", &LayoutBuilder::ReadOpen},
                                                   {"hitch", &LayoutBuilder::ReadHitch},
                                                   {"drop", &LayoutBuilder::ReadDrop},
                                                   {"switch", &LayoutBuilder::ReadSwitch},
                                                   {"repaint", &LayoutBuilder::ReadRepaint},
                                                   {"put", &LayoutBuilder::ReadPut}}))(s);
    }

    /// Sizes come in steps of four, so that levels share their markers' pictures.
    static Vec Stepped(Vec size) { return {4 * std::round(size.x / 4), 4 * std::round(size.y / 4)}; }
    static Vec TargetSize(const VehicleModel& model, double room) {
        return Stepped(model.size + Vec{room * kLengthwaysRoom, room});
    }

    Box TargetIn(const Statement& s, const Bay& bay, const VehicleModel& model) const {
        const Vec wanted = TargetSize(model, s.Option("room", room_));
        const bool parallel = bay.kind == Bay::Kind::Parallel;
        const Vec most =
            Stepped(bay.box.size + Vec{parallel ? kWidestOverhang : kLongestOverhang, kWidestOverhang - 2});
        // A vehicle within the lines that a player sees counts as parked, also where the room is tight.
        const Vec least{4 * std::ceil(bay.box.size.x / 4), 4 * std::ceil(bay.box.size.y / 4)};
        const Vec size{std::clamp(wanted.x, least.x, std::max(least.x, most.x)),
                       std::clamp(wanted.y, least.y, std::max(least.y, most.y))};
        if (size.x < model.size.x + kSmallestRoom || size.y < model.size.y + kSmallestRoom)
            s.Fail("'" + model.name + "' does not fit");
        return {bay.box.pose.Moved(parallel ? 0 : std::min(0.0, bay.box.size.x - size.x) / 2), size};
    }

    void AddLeg(std::vector<RigState> goals, bool stops) {
        layout_.legs.push_back({.rig = rig_,
                                .start = std::exchange(start_, {}),
                                .goals = std::move(goals),
                                .stage = static_cast<int>(layout_.stages.size()),
                                .stops = stops});
    }

    /// The states that put the car, or else its trailer, on `pose`.
    std::vector<RigState> GoalsAt(const Pose& pose, bool ofTrailer) const {
        if (!rig_.trailer) return {rig_.PlaceCar(pose)};
        std::vector<RigState> goals;
        for (const double bend : {0, -10, 10, -20, 20, -30, 30}) {
            goals.push_back(ofTrailer ? rig_.PlaceTrailer(pose, Radians(bend))
                                      : rig_.PlaceCar(pose, Radians(bend)));
        }
        return goals;
    }

    Stage& AddStage(Stage::Kind kind, const char* text, const Box& area) {
        AddLeg(GoalsAt(area.pose, kind == Stage::Kind::Drop), kind != Stage::Kind::Checkpoint);
        if (kind != Stage::Kind::Checkpoint) reserved_.push_back(area);
        return layout_.stages.emplace_back(Stage{.kind = kind, .text = text, .area = area, .rig = rig_});
    }

    const Bay& TakeTarget(const Statement& s, const std::string& name) {
        const Bay& bay = TakeBay(s, name);
        targets_.push_back(&bay);
        return bay;
    }

    void ReadPark(const Statement& s) {
        const Bay& bay = TakeTarget(s, s.Word(0));
        Box area = TargetIn(s, bay, *rig_.car);
        const char* text = stage_texts::kPark;
        if (!layout_.stages.empty() && !layout_.stages.back().nextCar.empty()) text = stage_texts::kNextCar;
        if (bay.kind == Bay::Kind::Parallel) text = stage_texts::kParallel;
        if (bay.kind == Bay::Kind::Slanted) text = stage_texts::kSlanted;
        if (!bay.use.empty() && !s.Flag("plain"))
            text = s.Lookup(stage_texts::kByUse, bay.use, "use of a bay");
        if (s.Flag("back")) {
            area.pose = area.pose.Reversed();
            text = stage_texts::kReverse;
        }
        AddStage(Stage::Kind::Park, text, area);
    }

    void ReadStop(const Statement& s) {
        AddStage(Stage::Kind::Park, stage_texts::kStop,
                 {NamedOrGivenPose(s), TargetSize(*rig_.car, s.Option("room", kPadRoom))});
    }

    void ReadVia(const Statement& s) { AddLeg(GoalsAt(NamedOrGivenPose(s), false), false); }
    void ReadPass(const Statement& s) {
        AddStage(Stage::Kind::Checkpoint, stage_texts::kCheckpoint, {NamedOrGivenPose(s), kCheckpointSize});
    }

    void ReadOpen(const Statement& s) {
        const Closure& gate = s.Lookup(map_.gates, s.Word(0), "gate");
        const Vec size = TargetSize(*rig_.car, kPadRoom);
        AddStage(Stage::Kind::Gate, stage_texts::kOpenGate,
                 {gate.pose.Moved(-kGatePadGap - size.x / 2), size})
            .subject = s.Word(0);
        presences_.push_back({.outline = GetGateBar(gate).GetCorners(), .endLeg = layout_.legs.size()});
        reserved_.push_back(GetGateBar(gate));
    }

    /// `hitch TRAILER BAY`: the trailer waits with its drawbar at the bay's mouth.
    void ReadHitch(const Statement& s) {
        if (rig_.trailer) s.Fail("the car is towing already");
        const VehicleModel& trailer = Model(s, s.Word(0), true);
        const Bay& bay = TakeBay(s, s.Word(1));
        if (trailer.size.x > bay.box.size.x) s.Fail("'" + trailer.name + "' does not fit");
        const Pose mouth = bay.box.pose.Reversed().Moved(bay.box.size.x / 2);
        const std::string name = AddVehicle(trailer, mouth.Moved(-trailer.size.x / 2), "trailer");
        const Box waiting = layout_.vehicles.back().GetBox();
        const Vec size = TargetSize(*rig_.car, s.Option("room", room_));
        const Box area{mouth.Moved(kHitchGap + size.x / 2), size};
        AddStage(Stage::Kind::Hitch, stage_texts::kHitch, area).subject = name;
        presences_.push_back({.outline = waiting.GetCorners(), .endLeg = layout_.legs.size()});
        rig_.trailer = &trailer;
        start_ = rig_.PlaceCar(area.pose);
    }

    /// `drop BAY`: backwards, unless the statement says `ahead`.
    void ReadDrop(const Statement& s) {
        if (!rig_.trailer) s.Fail("the car tows nothing");
        const VehicleModel& trailer = *rig_.trailer;
        Box area = TargetIn(s, TakeTarget(s, s.Word(0)), trailer);
        const bool ahead = s.Flag("ahead");
        if (!ahead) area.pose = area.pose.Reversed();
        // The copy that stays stands at the far end, so that it cannot touch the car wherever that stopped.
        const std::string name =
            AddVehicle(trailer, area.pose.Moved((trailer.size.x - area.size.x) / 2), "trailer", false);
        AddStage(Stage::Kind::Drop, ahead ? stage_texts::kTowIn : stage_texts::kBackTrailerIn, area).subject =
            name;
        for (const Box& box : rig_.GetBoxes(rig_.PlaceTrailer(area.pose, 0)))
            reserved_.push_back(box.Grown(kSmallestRoom));
        presences_.push_back(
            {.outline = layout_.vehicles.back().GetBox().GetCorners(), .firstLeg = layout_.legs.size()});
        rig_.trailer = nullptr;
    }

    Stage& LastParking(const Statement& s) {
        if (layout_.stages.empty() || layout_.stages.back().kind != Stage::Kind::Park || rig_.trailer ||
            start_ || !layout_.legs.back().stops) {
            s.Fail("this must follow the parking of a car without a trailer");
        }
        return layout_.stages.back();
    }

    /// `switch CAR PLACE`
    void ReadSwitch(const Statement& s) {
        Stage& parking = LastParking(s);
        presences_.push_back({.outline = parking.area.GetCorners(), .firstLeg = layout_.legs.size()});
        rig_.car = &Model(s, s.Word(0), false);
        parking.nextCar = AddVehicle(*rig_.car, TakePlace(s, s.Word(1)), "player");
        presences_.push_back(
            {.outline = layout_.vehicles.back().GetBox().GetCorners(), .endLeg = layout_.legs.size()});
        start_ = rig_.PlaceCar(layout_.vehicles.back().pose);
    }

    void ReadRepaint(const Statement& s) {
        Stage& parking = LastParking(s);
        const VehicleModel& model = Model(s, s.Word(0), false);
        if (Length(model.size - rig_.car->size) > 0) s.Fail("new paint does not change a car's size");
        rig_.car = &model;
        parking.nextModel = model.name;
        parking.text = stage_texts::kRepaint;
    }

    /// `put PROP x y [x y ...] [turn=]`
    void ReadPut(const Statement& s) {
        for (std::size_t i = 0; i == 0 || i < s.CountNumbers(); i += 2) {
            AddObstacle(scenery_.GetProp(s.Word(0), s), {s.Point(i), Radians(s.Option("turn", 0))});
        }
    }

    void AddObstacle(const Prop& prop, Pose pose) {
        pose.heading = Radians(std::round(Degrees(pose.heading)));
        layout_.obstacles.push_back({.prop = &prop, .pose = pose, .paint = prop.paints.front()});
    }

    void Close(const Closure& block) {
        const int count = std::max(1, static_cast<int>(block.width / kBarrierLength));
        for (int i = 0; i < count; ++i) {
            AddObstacle(scenery_.GetProp("barrier"),
                        block.pose.Moved(0, block.width * ((i + 0.5) / count - 0.5)));
        }
    }

    /// Null when nothing of the map's fleet fits.
    const VehicleModel* ChooseParked(const Bay& bay) {
        std::vector<const VehicleModel*> fitting;
        std::vector<const VehicleModel*> snug;
        const std::string colour = dice_.Pick(kParkedColours);
        for (const std::string& style : map_.fleet) {
            const VehicleModel& model = recipe_.header.Lookup(
                fleet_, fleet_.contains(style) ? style : std::string(style).append("_").append(colour),
                "vehicle");
            const Vec spare = bay.box.size - model.size - kParkedRoom;
            if (spare.x < 0 || spare.y < 0 || &model == layout_.vehicles.front().model) continue;
            fitting.push_back(&model);
            if (model.size.x >= bay.box.size.x * kSnugShare) snug.push_back(&model);
        }
        return fitting.empty() ? nullptr : dice_.Pick(snug.empty() ? fitting : snug);
    }

    bool IsReserved(const Box& box) const {
        return std::ranges::any_of(reserved_, [&](const Box& other) { return other.Overlaps(box); });
    }

    /// The cars beside a target stand up to `squeeze` nearer to it than they should.
    void FillBays(double share, double squeeze) {
        for (const auto& [name, bay] : map_.bays) {
            const auto target = std::ranges::find_if(targets_, [&bay = bay](const Bay* other) {
                return other->row == bay.row && std::abs(other->number - bay.number) == 1;
            });
            const bool neighbour = target != targets_.end();
            const bool taken = dice_.Chance(share) || (neighbour && share >= kBusyShare);
            // Long vehicles cannot shunt into a gap along a kerb.
            const bool runUp = neighbour && bay.kind == Bay::Kind::Parallel &&
                               (bay.box.size.x > kLongBay || layout_.towedAtStart);
            const VehicleModel* model = ChooseParked(bay);
            if (!taken || runUp || !model || reservedBays_.contains(name)) continue;

            Pose pose = bay.box.pose.Moved(dice_.Spread(kParkedRoom.x / 3));
            pose.heading += Radians(dice_.Spread(150 / model->size.x));
            const bool backedIn = dice_.Chance(0.3) || model->isTrailer || bay.use == "dock";
            if (backedIn && bay.kind == Bay::Kind::Straight) pose = pose.Reversed();
            if (neighbour) {
                const Vec towards = Direction(AngleOf((*target)->box.pose.at - bay.box.pose.at));
                for (double moved = 0;
                     moved < squeeze &&
                     !IsReserved(Box{{pose.at + towards, pose.heading}, model->size}.Grown(2));
                     ++moved) {
                    pose.at = pose.at + towards;
                }
            }
            if (!IsReserved({pose, model->size})) AddVehicle(*model, pose, "");
        }
    }

    bool MayLieAt(const Box& box) const {
        const auto near = [&](const PlacedProp& other) {
            return Length(other.pose.at - box.pose.at) < 2.5 * kClutterGap;
        };
        return !IsReserved(box.Grown(kClutterGap)) && std::ranges::none_of(layout_.obstacles, near) &&
               std::ranges::none_of(
                   map_.bays, [&](const auto& entry) { return entry.second.box.Overlaps(box.Grown(4)); }) &&
               (layout_.trafficSeconds == 0 ||
                map_.GetDistanceToLanes(box.pose.at) >= kLaneHalfWidth + box.size.x / 2);
    }

    void Litter(int count) {
        if (count == 0) return;
        const DistanceField room(map_.free, map_.size, 4);
        for (int tries = count * kTriesPerClutter; tries > 0 && count > 0; --tries) {
            const Prop& prop = *dice_.Pick(map_.clutter);
            const Pose pose{dice_.Within(map_.GetBounds()),
                            prop.spins ? dice_.Angle() : dice_.Below(4) * kPi / 2};
            if (room.At(pose.at) < prop.radius + 4 || !MayLieAt({pose, {2 * prop.radius, 2 * prop.radius}}))
                continue;
            AddObstacle(prop, pose);
            --count;
        }
    }

    void ListObstacles() {
        for (const PlacedProp& obstacle : layout_.obstacles) presences_.push_back({obstacle.GetOutline()});
        for (const PlacedVehicle& vehicle : layout_.vehicles) {
            if (vehicle.name.empty()) presences_.push_back({vehicle.pose.ToWorld(vehicle.model->outline)});
        }
        for (const Presence& presence : presences_) {
            for (std::size_t i = presence.firstLeg; i < std::min(presence.endLeg, layout_.legs.size()); ++i) {
                layout_.legs[i].obstacles.push_back(presence.outline);
            }
        }
    }

    const Recipe& recipe_;
    const Map& map_;
    const Scenery& scenery_;
    const Fleet& fleet_;
    Dice dice_;
    Layout layout_;
    double room_ = 0;
    Rig rig_;                        ///< what the player drives at this point of the recipe
    std::optional<RigState> start_;  ///< set while the next leg does not go on from the last
    std::set<std::string> reservedBays_;
    std::vector<const Bay*> targets_;
    std::vector<Box> reserved_;  ///< kept clear of parked cars and clutter
    std::vector<Presence> presences_;
    double startAhead_ = 0;
    bool startMayMove_ = false;
    bool hiddenAtStart_ = false;
};

}  // namespace

Box GetGateBar(const Closure& gate) {
    return {gate.pose, {kGateBarThickness, gate.width}};
}

Layout LayOut(const Recipe& recipe, const Map& map, const Scenery& scenery, const Fleet& fleet) {
    LayoutBuilder builder(recipe, map, scenery, fleet);
    Layout layout = builder.Build();
    // The target comes clear of the controls as the start moves towards it, until the ground ends there.
    for (double ahead = kStartStep; builder.MayMoveStartToShowTarget() && ahead <= kFurthestStartMove;
         ahead += kStartStep) {
        try {
            LayoutBuilder moved(recipe, map, scenery, fleet, ahead);
            Layout layoutMoved = moved.Build();
            if (!moved.MayMoveStartToShowTarget()) {
                layout = std::move(layoutMoved);
                break;
            }
        } catch (const bake::SourceError&) {
            break;
        }
    }
    // The lessons must show where to go, with any of the controls; `levelgen report` lists the later levels
    // that do not.
    if (layout.number <= kLessonCount && !layout.hiddenTargets.empty())
        throw bake::SourceError({}, layout.hiddenTargets.front());
    if (layout.number <= kLessonCount && !layout.coveredTargets.empty())
        throw bake::SourceError({}, layout.coveredTargets.front());
    return layout;
}

}  // namespace levelgen
