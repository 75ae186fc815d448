/*
 * Turns a map's text into a Map by running its statements in order, each through a handler picked
 * by its keyword. Handlers write straight into the map, adding to the ground or cutting it as they
 * come, so the order of statements shapes the result. Work that depends on the ground's final edge
 * is queued and run at the end, and only then is the free region worked out and each bay checked
 * against it. All handlers draw from one set of dice, so adding a random choice to one statement
 * can change what later ones get.
 */
#include "levelgen/map/map_reader.hpp"

#include <functional>

#include "levelgen/map/dressing.hpp"

namespace levelgen {
namespace {

constexpr double kKerbRadius = 9;
constexpr double kVergeRadius = 24;
constexpr double kRoadBendRadius = 170;
constexpr Vec kBaySize = {120, 66};
constexpr Vec kParallelBaySize = {140, 62};
/// Ground left beyond a bay's lines, so that a car on the line is not yet on the kerb.
constexpr double kBayMargin = 7;
constexpr double kLargestBayIntrusion = 12;  ///< square units
/// Lanes run on this far beyond their road's ends, so that traffic arrives from out of sight.
constexpr double kLaneRunOut = 320;
constexpr double kZebraStripe = 11;
constexpr double kZebraWidth = 44;
constexpr double kHatchSpacing = 20;
constexpr double kRoughSpacing = 70;
constexpr char kDefaultFleet[] = "city,hatch,hatch,saloon,saloon,estate,coupe,roadster,suv,pickup,van";

double ReadDirection(const Statement& s, const std::string& word) {
    // Angles grow clockwise as seen on the map, because y runs downwards from the top left corner:
    // "down" is 90 and "up" is -90.
    return Radians(s.Choose<int>(word, {{"right", 0}, {"down", 90}, {"left", 180}, {"up", -90}}));
}

/// Carries out a map's statements in order.
class MapReader {
public:
    // The map's name must be set before the reader is made, since the dice are built from it.
    MapReader(Map& map, const Scenery& scenery) : map_(map), scenery_(scenery), dice_(map.name) {}

    void Read(const Statement& s) {
        using Handler = void (MapReader::*)(const Statement&);
        static const std::map<std::string, Handler> kHandlers = {
            {"map", &MapReader::ReadHeader},        {"lot", &MapReader::ReadLot},
            {"road", &MapReader::ReadRoad},         {"island", &MapReader::ReadIsland},
            {"floor", &MapReader::ReadFloor},       {"patch", &MapReader::ReadPatch},
            {"verge", &MapReader::ReadVerge},       {"bays", &MapReader::ReadBays},
            {"spot", &MapReader::ReadSpot},         {"gate", &MapReader::ReadGate},
            {"block", &MapReader::ReadBlock},       {"light", &MapReader::ReadLight},
            {"junction", &MapReader::ReadJunction}, {"lane", &MapReader::ReadLane},
            {"zebra", &MapReader::ReadZebra},       {"hatch", &MapReader::ReadHatch},
            {"building", &MapReader::ReadBuilding}, {"terrace", &MapReader::ReadTerrace},
            {"fence", &MapReader::ReadFence},       {"put", &MapReader::ReadPut},
            {"row", &MapReader::ReadRow},           {"border", &MapReader::ReadBorder},
            {"scatter", &MapReader::ReadScatter}};
        // The edging is null until the header has been read, so this one test rejects both a first
        // statement other than "map" and a second "map". Other handlers can thus count on the
        // size, the edging, the base land and the line colour.
        if ((s.GetKeyword() == "map") != (map_.edging == nullptr)) s.Fail("a map starts with its one 'map'");
        const auto handler = kHandlers.find(s.GetKeyword());
        if (handler != kHandlers.end()) {
            (this->*handler->second)(s);
        } else {
            // A keyword without a handler is taken as a drawing on the ground; ReadFigures fails
            // if it does not know it either.
            for (Figure& figure : scenery_.ReadFigures(s)) map_.markings.push_back(std::move(figure));
        }
        // Comes after the handler, whose reads are what uses up the arguments. A handler has to
        // ask for each argument it accepts, even one that it only needs in a queued step.
        s.RequireAllUsed();
    }

    void Finish() {
        // The corners are rounded before the queued steps run, so verges and borders follow the
        // edge in its final shape.
        map_.ground = map_.ground.Filleted(kKerbRadius);
        // Islands go at the end so that they cover other land, and also because queued verges hold
        // indices into this list, which an insertion further forward would shift.
        map_.land.insert(map_.land.end(), islands_.begin(), islands_.end());
        // Steps run in the order of their statements. A border written before a verge runs while
        // that verge's region is still empty.
        for (const auto& step : afterGround_) step();
        map_.free = (map_.ground & Region(map_.GetBounds())) - map_.GetBuiltRegion();
        for (const PlacedProp& placed : map_.props) {
            // The convex outline is the cheaper test, and a prop that misses the free land there
            // needs no cut. Scattered props are not in this list, so they take nothing away.
            if (!placed.prop->IsSolid() || (map_.free & Region(placed.GetOutline())).IsEmpty()) continue;
            map_.free = map_.free - placed.GetFootprint();
        }
        for (const auto& [name, bay] : map_.bays) {
            // Counts the area of the bay that is not free, which includes parts off the ground or
            // beyond the bounds. A strip of 1 by 12 still passes and one of 1 by 13 fails. The
            // row's name leads back to the statement to blame.
            if ((Region(bay.box) - map_.free).GetArea() > kLargestBayIntrusion) {
                throw bake::SourceError(rowSources_.at(bay.row), "something solid reaches into bay " + name);
            }
        }
    }

private:
    void ReadHeader(const Statement& s) {
        map_.title = s.Word(0);
        map_.size = s.Point(0);
        // The size has to be set first, since the bounds come from it. The base land and floor
        // reach 320 past each side, 1640 by 1440 for a map of 1000 by 800, and later patches lie
        // on top of them.
        const Region everywhere(map_.GetBounds().Grown(kLaneRunOut));
        map_.land.push_back({&scenery_.GetSurface(s.Text("land", "grass"), s), everywhere});
        map_.floors.push_back({&scenery_.GetSurface(s.Text("ground", "asphalt"), s), everywhere});
        map_.edging = &scenery_.GetEdging(s.Text("edge", "kerb"), s);
        map_.clutter = scenery_.GetProps(s.Text("clutter", "cones"), s);
        map_.fleet = SplitList(s.Text("fleet", kDefaultFleet));
        lineColour_ = scenery_.CheckColour(s.Text("lines", "road_paint"), s);
    }

    /// Three numbers are a disc, four a box, a width and points a band, and points alone a polygon.
    Region ReadShape(const Statement& s) {
        const std::size_t count = s.CountNumbers();
        const double rounding = s.Option("r", 0);
        // An odd count from 5 up is a width and at least two points; 3 is left out because it
        // means a disc. Since 4 means a box, a polygon starts at 6 numbers. Bands return here,
        // before `rough` is looked at.
        if (count >= 5 && count % 2 == 1)
            return Region::Band(RoundCorners(s.PointsFrom(1), rounding, false), s.Number(0));
        Points outline = count == 3   ? Ellipse(s.Point(0), {s.Number(2), s.Number(2)})
                         : count == 4 ? s.BoxAt(0).GetCorners()
                                      : s.PointsFrom(0);
        outline = RoundCorners(outline, rounding, true);
        if (const double roughness = s.Option("rough", 0); roughness > 0) {
            Points rough;
            // Samples the outline about every 70 units, shifts each sample sideways at random and
            // rounds the result into a wavy edge. The samples of all contours go into one list, so
            // the outline has to form a single contour.
            for (const Pose& pose : PosesAround(Region(outline), kRoughSpacing)) {
                rough.push_back(pose.Moved(0, dice_.Spread(roughness)).at);
            }
            outline = RoundCorners(rough, kRoughSpacing * 10, true);
        }
        return Region(outline);
    }

    void AddGround(const Statement& s, const Region& region) {
        map_.ground = map_.ground + region;
        // The floor reaches 2 past its ground, so two such floors that lie up to 4 apart still
        // meet without the base floor showing between them.
        if (s.CountWords() > 0) map_.floors.push_back({&scenery_.GetSurface(s.Word(0), s), region.Grown(2)});
    }

    void ReadLot(const Statement& s) { AddGround(s, ReadShape(s)); }

    void ReadRoad(const Statement& s) {
        Road road;
        road.width = s.Number(0);
        road.line = RoundCorners(s.PointsFrom(1), s.Option("r", kRoadBendRadius), false);
        road.region = Region::Band(road.line, road.width);
        using enum Road::CentreLine;
        road.centreLine = s.Choose<Road::CentreLine>(
            s.Text("line", "dashed"), {{"none", None}, {"dashed", Dashed}, {"double", Double}});
        AddGround(s, road.region);
        // Without `traffic` the road gets no lanes. With it, each lane runs a quarter of the width
        // off the middle, 20 for a road 80 wide. Both calls shift to the same side as seen by the
        // driver, so the reversed points give the other half of the road and the opposite
        // direction.
        if (const std::string category = s.Text("traffic"); !category.empty()) {
            AddLane(category, ShiftLine(road.line, road.width / 4));
            AddLane(category, ShiftLine(Points(road.line.rbegin(), road.line.rend()), road.width / 4));
        }
        // Moved last, because the ground and the lanes above are still built from its line.
        map_.roads.push_back(std::move(road));
    }

    void ReadLane(const Statement& s) {
        AddLane(s.Word(0), RoundCorners(s.PointsFrom(0), s.Option("r", kRoadBendRadius), false));
    }

    void AddLane(const std::string& category, Points line) {
        // Pushes both ends outwards along their last segments, so the line needs at least two
        // points. A lane from (0, 50) to (400, 50) becomes (-320, 50) to (720, 50). With just two
        // points the new front still lies on the same straight, so the direction at the back is
        // unchanged.
        line.front() = line.front() + Direction(AngleOf(line[0] - line[1])) * kLaneRunOut;
        line.back() = line.back() + Direction(AngleOf(line.back() - line[line.size() - 2])) * kLaneRunOut;
        map_.lanes.push_back({category, std::move(line)});
    }

    void ReadIsland(const Statement& s) {
        const Region island = ReadShape(s);
        // Cuts only the ground added so far: a later lot, road or row of bays over the same place
        // fills it in again.
        map_.ground = map_.ground - island;
        if (s.CountWords() > 0) islands_.push_back({&scenery_.GetSurface(s.Word(0), s), island});
    }

    void ReadFloor(const Statement& s) {
        map_.floors.push_back({&scenery_.GetSurface(s.Word(0), s), ReadShape(s)});
    }
    void ReadPatch(const Statement& s) {
        map_.land.push_back({&scenery_.GetSurface(s.Word(0), s), ReadShape(s)});
    }

    void ReadVerge(const Statement& s) {
        // The empty patch holds the verge's place in the covering order until its region can be
        // worked out. The step keeps an index and not a reference, because later patches can make
        // the vector move its elements.
        map_.land.push_back({&scenery_.GetSurface(s.Word(0), s), {}});
        afterGround_.push_back([this, index = map_.land.size() - 1, width = s.Number(0)] {
            // The net growth is `width`, but going 24 too far and back also closes gaps in the
            // ground. With a width of 10, gaps narrower than about 2 * (10 + 24) = 68 are filled.
            map_.land[index].region = map_.ground.Grown(width + kVergeRadius).Grown(-kVergeRadius);
        });
    }

    /// `bays NAME x y count SIDE`: a row that starts at (x, y) on the aisle's edge and lies to that side of
    /// it.
    void ReadBays(const Statement& s) {
        const bool parallel = s.Flag("parallel");
        const double side = ReadDirection(s, s.Word(1));
        const double turn = Radians(s.Option("turn", 0));
        const double slant = Radians(s.Option("slant", 0));
        const Vec size = s.Pair("size", parallel ? kParallelBaySize : kBaySize);
        // Rows to the left or right of their edge are numbered downwards, and rows above or below
        // it are numbered to the right; `turn` rotates the whole row about its start.
        const Vec along = Direction((std::abs(std::sin(side)) > 0.5 ? 0 : kPi / 2) + turn);
        const Vec inwards = Direction(side + turn);
        // A slanted bay takes up more of the edge and reaches further in. For 120 by 66 at 30
        // degrees the pitch is 66 / cos 30 = 76.2 and the depth 120 * cos 30 + 66 * sin 30 =
        // 136.9. For parallel bays `slant` plays no part.
        const double pitch = (parallel ? size.x : size.y / std::cos(slant)) + s.Option("gap", 0);
        const double depth =
            parallel ? size.y : size.x * std::cos(slant) + size.y * std::abs(std::sin(slant));

        // A parallel bay's heading is a quarter turn back from the inward direction, so the row's
        // inner side is on the car's right. The other kinds head inwards, turned by the slant.
        Bay bay{.row = s.Word(0),
                .kind = parallel     ? Bay::Kind::Parallel
                        : slant != 0 ? Bay::Kind::Slanted
                                     : Bay::Kind::Straight,
                .box = {{{}, WrapAngle(side + turn + (parallel ? -kPi / 2 : slant))}, size},
                .use = s.Text("use"),
                .colour = s.Flag("bare") ? "" : scenery_.CheckColour(s.Text("lines", lineColour_), s)};
        // Kept for Finish, which finds a blocked bay long after this statement has been read.
        rowSources_[bay.row] = s.GetLocation();
        Points paved;
        // The loop counts in the bay itself, so each copy put into the map carries its own number.
        // Numbers start at 1.
        for (bay.number = 1; bay.number <= s.Number(2); ++bay.number) {
            // Taking off half the gap makes the first bay start right at the given point. With
            // bays 66 wide and a gap of 10, the pitch is 76 and the first centre lies at 38 - 5 =
            // 33, half a bay in.
            bay.box.pose.at = s.Point(0) + along * (pitch * (bay.number - 0.5) - s.Option("gap", 0) / 2) +
                              inwards * (depth / 2);
            // Names are joined without a separator, so different rows can clash too: bay 11 of row
            // "A" and bay 1 of row "A1" are both "A11".
            if (!map_.bays.emplace(bay.row + std::to_string(bay.number), bay).second)
                s.Fail("the row's name is taken");
            for (const Vec corner : bay.box.Grown(kBayMargin).GetCorners()) {
                paved.push_back(corner);
                // The same corner slid straight back to 7 on the aisle's side of the edge. This
                // paves the wedges in front of slanted bays and makes the strip overlap the aisle.
                paved.push_back(corner - inwards * (Dot(corner - s.Point(0), inwards) + kBayMargin));
            }
            if (const std::string icon = s.Text("icon"); !icon.empty())
                Place(scenery_.GetProp(icon, s), bay.box.pose);
        }
        // The hull spans the whole row, so gaps between bays become ground as well.
        const Region strip(ConvexHull(paved));
        map_.ground = map_.ground + strip;
        if (const std::string floor = s.Text("floor"); !floor.empty()) {
            // The aisle box covers the 14 units in front of the edge, from -14 to 0, and is long
            // enough for a row anywhere on the map. Taking it off makes the bays' floor stop at
            // the edge, although the ground runs 7 further.
            const Box aisle{Pose{s.Point(0), side + turn}.Moved(-kBayMargin),
                            {2 * kBayMargin, 2 * Length(map_.size)}};
            map_.floors.push_back({&scenery_.GetSurface(floor, s), strip - Region(aisle)});
        }
    }

    // A name used again replaces the earlier entry here, as it does for blocks and gates; bays
    // fail instead.
    void ReadSpot(const Statement& s) { map_.spots[s.Word(0)] = s.PoseAt(0); }
    void ReadBlock(const Statement& s) { map_.blocks[s.Word(0)] = {s.PoseAt(0), s.Number(3)}; }

    void ReadGate(const Statement& s) {
        const Closure& gate = map_.gates[s.Word(0)] = {s.PoseAt(0), s.Number(3)};
        const Prop& post = scenery_.GetProp("gate_post", s);
        // The posts stand outside the opening: for a width of 100 and a post radius of 5 their
        // centres are 55 to either side.
        for (const int side : {-1, 1}) Place(post, gate.pose.Moved(0, side * (gate.width / 2 + post.radius)));
    }

    void ReadLight(const Statement& s) { AddLight({s.PoseAt(0), s.Number(3)}, s.Flag("green")); }

    void AddLight(const Closure& stopLine, bool startsGreen) {
        map_.lights.push_back({stopLine, startsGreen});
        // The heading is that of the traffic, so the line is 6 thick along it and spans the
        // closure's width across it.
        AddMarking({stopLine.pose, {6, stopLine.width}}, lineColour_);
    }

    /// `junction x y width`: lights and crossings on each arm that no flag such as `no_left` rules out.
    void ReadJunction(const Statement& s) {
        const double width = s.Number(2);
        for (const std::string arm : {"right", "down", "left", "up"}) {
            if (s.Flag("no_" + arm)) continue;
            // For a width of 100 the crossing's centre is 50 + 35.2 = 85.2 out, so its near edge
            // is 13.2 beyond the junction's.
            const Pose crossing =
                Pose{s.Point(0), ReadDirection(s, arm)}.Moved(width / 2 + kZebraWidth * 0.8);
            AddZebra({crossing, {kZebraWidth, width}});
            // Turned round to face the centre, the stop line sits 44 further out than the
            // crossing's middle, which is 22 behind its far edge. It spans one half of the road
            // less 8. The left and right arms start green and the other two do not, so crossing
            // flows do not start together.
            AddLight({crossing.Reversed().Moved(-kZebraWidth, width / 4), width / 2 - 8},
                     arm == "left" || arm == "right");
        }
    }

    void ReadZebra(const Statement& s) { AddZebra({s.PoseAt(0), {kZebraWidth, s.Number(3)}}); }

    void AddZebra(const Box& crossing) {
        // Stripes and gaps are equally wide, and the set is centred. A width of 100 gives 100 / 22
        // = 4 stripes at -33, -11, 11 and 33; a crossing narrower than 22 gets none.
        const int stripes = static_cast<int>(crossing.size.y / (2 * kZebraStripe));
        for (int i = 0; i < stripes; ++i) {
            const double across = (i - (stripes - 1) / 2.0) * 2 * kZebraStripe;
            AddMarking({crossing.pose.Moved(0, across), {crossing.size.x, kZebraStripe}}, lineColour_);
        }
        map_.roads.push_back({.line = {}, .region = Region(crossing.Grown(8))});  // keeps centre lines off it
    }

    void ReadHatch(const Statement& s) {
        const Region area = ReadShape(s);
        const std::string colour = scenery_.CheckColour(s.WordOr(0, "road_yellow"), s);
        const auto outlines = area.GetContours();
        if (outlines.empty()) s.Fail("the shape has no area");
        const Box bounds = BoundsOf(outlines.front());
        // The diagonal of the bounds is long enough for stripes at 45 degrees to cover the box
        // from corner to corner. Each stripe is then clipped to the area, which can split it into
        // several pieces.
        const double reach = Length(bounds.size);
        for (double offset = -reach / 2; offset < reach / 2; offset += kHatchSpacing) {
            const Box stripe{Pose{bounds.pose.at, kPi / 4}.Moved(offset), {4, reach}};
            for (const Points& piece : (Region(stripe) & area).GetContours()) AddMarking(piece, colour);
        }
        AddMarking(outlines.front(), colour);
        // Turns the marking just added into a closed border line, so no other marking may be added
        // in between.
        map_.markings.back().kind = Figure::Kind::Line;
        map_.markings.back().width = 3;
        map_.markings.back().closed = true;
    }

    void AddMarking(const Box& box, const std::string& colour) { AddMarking(box.GetCorners(), colour); }
    void AddMarking(const Points& outline, const std::string& colour) {
        Figure& figure = map_.markings.emplace_back();
        figure.colour = colour;
        figure.points = outline;
        figure.shaded = false;
    }

    Building MakeBuilding(const Statement& s, const Box& box) {
        using enum Building::Roof;
        Building building;
        // Roof, colour and accent may each be a list to pick from. The pick is made on each call,
        // so the houses of one terrace can differ.
        building.roof = s.Choose<Building::Roof>(dice_.Pick(SplitList(s.Word(0))), {{"flat", Flat},
                                                                                    {"gable", Gable},
                                                                                    {"hip", Hip},
                                                                                    {"shed", Shed},
                                                                                    {"sawtooth", Sawtooth},
                                                                                    {"glass", Glass},
                                                                                    {"barrel", Barrel},
                                                                                    {"adobe", Adobe}});
        building.box = box;
        building.colour = scenery_.CheckColour(dice_.Pick(SplitList(s.Word(1))), s);
        building.accent =
            scenery_.CheckColour(dice_.Pick(SplitList(s.Text("accent", "red,teal,orange,navy,leaf"))), s);
        building.sign = s.Text("sign");
        // A height of 22 comes out between 19.8 and 24.2.
        building.height = s.Option("height", 22) * dice_.Between(0.9, 1.1);
        if (const std::string side = s.Text("awning"); !side.empty())
            building.awningSide = ReadDirection(s, side);
        return building;
    }

    void ReadBuilding(const Statement& s) { map_.buildings.push_back(MakeBuilding(s, s.BoxAt(0))); }

    /// Divides a box along its longer side into houses of different widths and depths.
    void ReadTerrace(const Statement& s) {
        const Box plot = s.BoxAt(0);
        const bool wide = plot.size.x >= plot.size.y;
        const double length = std::max(plot.size.x, plot.size.y);
        const double gap = s.Option("gap", 0);
        // A plot 400 long with houses of 130 and no gap gets round(400 / 130) = 3. The lower limit
        // of 1 keeps a short plot from ending up empty and the division below valid.
        const int count = std::max(1, static_cast<int>(std::lround(length / (s.Option("each", 130) + gap))));
        double from = 0;
        for (int i = 1; i <= count; ++i) {
            // Each house is counted with a gap after it, hence `length + gap`; the last gap falls
            // outside the plot. Inner boundaries are shifted at random, but the last one is not,
            // so the row ends exactly at the plot's end.
            const double to = (length + gap) * (i + (i < count ? dice_.Spread(0.14) : 0)) / count;
            const Vec size{to - from - gap, std::min(plot.size.x, plot.size.y) * dice_.Between(0.84, 1)};
            // Boxes are placed by their centres, so the distance from the plot's start is turned
            // into one from its middle.
            const double middle = from + size.x / 2 - length / 2;
            // For a tall plot the sizes are swapped and the heading is kept, so `awning` means the
            // same side whichever way the terrace runs.
            Building house = MakeBuilding(s, wide ? Box{plot.pose.Moved(middle), size}
                                                  : Box{plot.pose.Moved(0, middle), {size.y, size.x}});
            if (dice_.Chance(0.3)) house.awningSide.reset();
            map_.buildings.push_back(std::move(house));
            from = to;
        }
    }

    void ReadFence(const Statement& s) {
        map_.fences.push_back(
            {&scenery_.GetEdging(s.Word(0), s), RoundCorners(s.PointsFrom(0), s.Option("r", 0), false)});
    }

    PlacedProp& Place(const Prop& prop, const Pose& pose) {
        // The reference points into the vector and holds only until the next prop is placed.
        return map_.props.emplace_back(Vary(prop, pose, dice_));
    }

    void PlaceAsTold(const Statement& s, const Pose& pose) {
        PlacedProp& placed = Place(*dice_.Pick(scenery_.GetProps(s.Word(0), s)), pose);
        // The size multiplies the variation that Vary has chosen, while a given paint replaces the
        // chosen one.
        placed.scale *= s.Option("size", 1);
        placed.paint = scenery_.CheckColour(s.Text("paint", placed.paint), s);
    }

    /// `put PROP x y [x y ...] [turn=]`
    void ReadPut(const Statement& s) {
        // The body runs at least once, so a statement without coordinates still asks for its first
        // point.
        for (std::size_t i = 0; i == 0 || i < s.CountNumbers(); i += 2) {
            PlaceAsTold(s, {s.Point(i), Radians(s.Option("turn", 0))});
        }
    }

    /// `row PROP count x y x y`, repeated `times` times `by` a step for a grid.
    void ReadRow(const Statement& s) {
        const int count = static_cast<int>(s.Number(0));
        const Vec step = s.Pair("by", {});
        for (int line = 0; line < s.Option("times", 1); ++line) {
            for (int i = 0; i < count; ++i) {
                // Both ends are included: 5 props from 0 to 100 stand at 0, 25, 50, 75 and 100.
                // With a count of 1 the divisor stays 1 and the prop stands at the start.
                const Vec at = Lerp(s.Point(1), s.Point(3), i / std::max(1.0, count - 1.0)) + step * line;
                PlaceAsTold(s, {at, Radians(s.Option("turn", 0))});
            }
        }
    }

    /// `border PROPS offset spacing [box]`
    void ReadBorder(const Statement& s) {
        const std::string surface = s.Text("on");
        const Scatter border{.props = scenery_.GetProps(s.Word(0), s),
                             .on = surface.empty() ? nullptr : &scenery_.GetSurface(surface, s),
                             .within = s.CountNumbers() > 2 ? s.BoxAt(2) : map_.GetBounds()};
        // Captures by value, since the step runs in Finish, long after this call. The dice are
        // also rolled then, after those of all statements.
        afterGround_.push_back([this, border, offset = s.Number(0), spacing = s.Number(1)] {
            AddBorder(map_, border, offset, spacing, dice_);
        });
    }

    /// `scatter PROPS count [box]`
    void ReadScatter(const Statement& s) {
        // Only recorded here; no prop is placed and no dice are rolled. The first land patch is
        // the header's, so scatters go on the map's base land unless `on` names another surface.
        map_.scatters.push_back({.props = scenery_.GetProps(s.Word(0), s),
                                 .count = static_cast<int>(s.Number(0)),
                                 .on = &scenery_.GetSurface(s.Text("on", map_.land.front().surface->name), s),
                                 .within = s.CountNumbers() > 1 ? s.BoxAt(1) : map_.GetBounds()});
    }

    Map& map_;
    const Scenery& scenery_;
    Dice dice_;
    std::string lineColour_;
    std::map<std::string, bake::SourceLocation> rowSources_;
    std::vector<Patch> islands_;                      ///< they cover all other land
    std::vector<std::function<void()>> afterGround_;  ///< steps that need the ground's final shape
};

}  // namespace

Map ReadMap(const std::string& text, const std::filesystem::path& file, const Scenery& scenery) {
    const auto statements = Statement::Parse(text, file.string());
    // Checked first, because the setting below is read with the help of the first statement.
    if (statements.empty()) throw bake::SourceError({file.string(), 1}, "the map is empty");

    Map map;
    map.name = file.stem().string();
    map.sourceText = text;
    using enum Setting;
    // Takes the file's name up to the first underscore, so "snow_harbour" gives Snow; without an
    // underscore the whole name has to be a setting. The first statement serves only as the place
    // to report a bad name.
    map.setting = statements.front().Choose<Setting>(
        map.name.substr(0, map.name.find('_')),
        {{"city", City}, {"snow", Snow}, {"desert", Desert}, {"storm", Storm}});
    MapReader reader(map, scenery);
    for (const Statement& statement : statements) reader.Read(statement);
    reader.Finish();
    return map;
}

}  // namespace levelgen
