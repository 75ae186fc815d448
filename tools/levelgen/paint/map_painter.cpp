/*
 * Paints the picture of a map in layers from the bottom up, so the order of the calls in Paint
 * decides what covers or shades what. Land, floors, wear and markings come first, then flat props,
 * the ground's edge, fences, low props, buildings and tall props. The steps share one brush on one
 * image and one Dice seeded with the map's name, so the same map repeats its random details. An
 * extra or missing draw from that Dice changes the random choices made from it afterwards.
 */
#include "levelgen/paint/map_painter.hpp"

#include <algorithm>

#include "levelgen/geometry/distance_field.hpp"
#include "levelgen/map/dressing.hpp"
#include "levelgen/paint/building_painter.hpp"
#include "levelgen/paint/prop_painter.hpp"

namespace levelgen {
namespace {

constexpr double kLineWidth = 3;
constexpr Vec kCentreLineDash = {30, 26};
constexpr double kMarkingOpacity = 0.86;
constexpr double kWheelTrack = 30;
constexpr double kAreaPerBlemish = 26000;
constexpr double kLimitStripeWidth = 9;
/// Props lower than this are drawn before the buildings' shadows fall on them.
constexpr double kLowPropHeight = 14;

class MapPainter {
public:
    // Members are initialised in the order of their declaration, so image_ has to be declared
    // before the brush that draws on it.
    MapPainter(const Map& map, const Scenery& scenery, SurfaceTiles& tiles)
        : map_(map),
          tiles_(tiles),
          image_(static_cast<int>(map.size.x * kMapDensity), static_cast<int>(map.size.y * kMapDensity),
                 kMapDensity),
          brush_(image_, scenery),
          dice_(map.name),
          outside_(Region(map.GetBounds().Grown(60)) - map.ground) {}

    bake::Image Paint() {
        PaintLand();
        PaintFloors();
        PaintWheelTracks();
        PaintBlemishes();
        PaintMarkings();
        PaintDrifts();
        PaintLimits();

        std::vector<PlacedProp> props = ScatterProps(map_);
        // Lower props come first so that taller ones overlap them, and the stable sort keeps equal
        // heights in the order they were scattered. The three PaintProps passes split the list at
        // 0 and at kLowPropHeight; a prop of exactly 14 falls into the last.
        std::ranges::stable_sort(props, {}, [](const PlacedProp& placed) { return placed.prop->height; });
        PaintProps(props, [](double height) { return height == 0; });
        PaintGroundEdge();
        for (const Fence& fence : map_.fences) PaintFence(fence);
        PaintProps(props, [](double height) { return height > 0 && height < kLowPropHeight; });
        PaintBuildings();
        PaintProps(props, [](double height) { return height >= kLowPropHeight; });
        return image_;
    }

private:
    Rgba Shadow(double opacity) const { return Fade(brush_.Colour("shadow"), opacity); }

    // The rim is centred on the outline and the tile then covers its inner half: of its 4 units, 2
    // stay visible around an opaque tile.
    void PaintPatch(const Patch& patch, const Region& part) {
        if (!tileCopies_.contains(patch.surface)) tileCopies_[patch.surface] = tiles_.Get(*patch.surface);
        if (!patch.surface->rim.empty()) brush_.Stroke(patch.region, brush_.Colour(patch.surface->rim), 4);
        brush_.Tile(part, tileCopies_[patch.surface]);
    }

    /// The shadow that `raised` throws on whatever lies beside it.
    void PaintLedgeShadow(const Region& raised, double height) {
        // Four copies of the shape, each with a quarter of the opacity, move step by step away
        // from the sun: a height of 8 shifts them by 2, 4, 6 and 8 times kSun. Where all four
        // overlap the shadow reaches 1 - 0.925^4, about 0.27. The copies cover `raised` as well,
        // so a caller has to clip them to the lower side or paint the raised part afterwards.
        constexpr int kSteps = 4;
        for (int step = 1; step <= kSteps; ++step) {
            brush_.Shifted(kSun * (-height * step / kSteps),
                           [&] { brush_.Fill(raised, Shadow(kShadowOpacity / kSteps)); });
        }
        brush_.Stroke(raised, Shadow(0.1), 3);
    }

    void PaintLand() {
        for (const Patch& patch : map_.land) PaintPatch(patch, patch.region);
        // Later patches are painted over earlier ones, so water is gathered from what
        // GetVisibleLand leaves of a sunken patch, not from its full region.
        Region water;
        for (std::size_t i = 0; i < map_.land.size(); ++i) {
            if (map_.land[i].surface->sunken) water = water + GetVisibleLand(map_, i);
        }
        brush_.Within(water, [&] {
            // The clip hides the outer half of each stroke, so these reach 35, 22 and 11 units
            // from the shore, and all three overlap next to it.
            for (const double width : {70, 44, 22}) brush_.Stroke(water, brush_.Colour("sky/9"), width);
            brush_.Stroke(water.Grown(-8), brush_.Colour("white/35"), 1.6, {46, 17});
            PaintLedgeShadow(Region(map_.GetBounds().Grown(60)) - water, 8);
        });
    }

    void PaintFloors() {
        brush_.Within(map_.ground, [&] {
            for (const Patch& floor : map_.floors) PaintPatch(floor, floor.region);
        });
    }

    void PaintWheelTracks() {
        brush_.Within(map_.ground, [&] {
            for (const Road& road : map_.roads) {
                if (road.line.empty()) continue;
                for (const int side : {-1, 1}) {
                    for (const int wheel : {-1, 1}) {
                        // Each half of the road gets a pair of wheel lines. For a width of 200 the
                        // halves are centred at -50 and 50, so the lines run at -65, -35, 35 and
                        // 65.
                        const Points track =
                            ShiftLine(road.line, side * road.width / 4 + wheel * kWheelTrack / 2);
                        for (const double width : {15, 8}) brush_.Stroke(track, Shadow(0.028), width);
                    }
                }
            }
        });
    }

    /// Cracks, stains and puddles. They lie flat, so they never look like something to steer around.
    void PaintBlemishes() {
        // Listing a name more than once makes it likelier to be picked. The lookup below uses
        // at(), which throws for a setting without an entry, so a new Setting needs a row here.
        static const std::map<Setting, std::vector<std::string>> kBlemishes = {
            {Setting::City, {"crack", "crack", "stain", "skid", "mend"}},
            {Setting::Snow, {"slush", "slush", "slush", "skid", "crack"}},
            {Setting::Desert, {"dust", "dust", "crack", "crack", "skid"}},
            {Setting::Storm, {"puddle", "puddle", "puddle", "crack", "stain"}}};
        const Scenery& scenery = brush_.GetScenery();
        const DistanceField room(map_.free, map_.size, 4);
        const Surface& ground = *map_.floors.front().surface;
        const bool tarred = ground.litter.empty() && ground.slab.x == 0;
        for (int i = 0; i < map_.size.x * map_.size.y / kAreaPerBlemish; ++i) {
            const Prop& prop = scenery.GetProp(dice_.Pick(kBlemishes.at(map_.setting)));
            const PlacedProp placed = Vary(prop, {dice_.Within(map_.GetBounds())}, dice_);
            // Tested after Vary has drawn from the Dice, so that a skipped mend leaves the
            // blemishes after it where they are.
            if (prop.name == "mend" && !tarred) continue;
            if (room.At(placed.pose.at) > placed.GetRadius()) PaintProp(brush_, placed);
        }
        for (const auto& [name, bay] : map_.bays) {
            if (dice_.Chance(0.45))
                PaintProp(brush_,
                          Vary(scenery.GetProp("stain"), bay.box.pose.Moved(dice_.Between(0, 26)), dice_));
        }
    }

    // Interrupts the line where other roads cross or join. `road` is told apart from them by its
    // address, so it must be the element of map_.roads itself: a copy would have its own region
    // cut out and lose the line.
    void PaintCentreLine(const Road& road) {
        Region open = map_.ground;
        for (const Road& other : map_.roads) {
            if (&other != &road) open = open - other.region;
        }
        brush_.Within(open, [&] {
            if (road.centreLine == Road::CentreLine::Dashed) {
                brush_.Stroke(road.line, brush_.Colour("road_paint"), kLineWidth, false, kCentreLineDash);
                return;
            }
            for (const double side : {-3, 3})
                brush_.Stroke(ShiftLine(road.line, side), brush_.Colour("road_yellow"), 2.4);
        });
    }

    void PaintBay(const Bay& bay) {
        const Rgba colour = brush_.Colour(bay.colour);
        const Points corners = bay.box.GetCorners();
        if (bay.kind == Bay::Kind::Parallel) {
            brush_.Stroke({corners[0], corners[3]}, colour, kLineWidth);
            brush_.Stroke({corners[1], corners[2]}, colour, kLineWidth);
            // Dashes of a ninth of size.x give a side of that length five dashes and four gaps,
            // with a dash at both ends.
            brush_.Stroke({corners[0], corners[1]}, colour, kLineWidth, false,
                          {bay.box.size.x / 9, bay.box.size.x / 9});
            return;
        }
        brush_.Stroke(corners, colour, kLineWidth);
        if (!bay.use.empty()) return;
        // Numbers stay upright, whichever way the bay faces.
        brush_.Write(std::to_string(bay.number), {bay.box.pose.Moved(13 - bay.box.size.x / 2).at}, 13,
                     Fade(colour, 0.6));
    }

    void PaintMarkings() {
        cairo_t* context = brush_.GetContext();
        // The markings go onto a layer of their own, so the wear below rubs out paint and not the
        // road under it.
        cairo_push_group(context);
        for (const Road& road : map_.roads) {
            if (road.centreLine != Road::CentreLine::None) PaintCentreLine(road);
        }
        for (const auto& [name, bay] : map_.bays) {
            if (!bay.colour.empty()) PaintBay(bay);
        }
        for (const Figure& figure : map_.markings) PaintFigure(brush_, figure);

        // Tyres wear the paint away in specks.
        constexpr double kAreaPerSpeck = 70;
        // DEST_OUT uses just the alpha of what is drawn: a speck of 0.4 leaves 60% of the paint,
        // and two on one spot leave 36%. Popping the group restores the earlier operator.
        cairo_set_operator(context, CAIRO_OPERATOR_DEST_OUT);
        for (int i = 0; i < map_.size.x * map_.size.y / kAreaPerSpeck; ++i) {
            const Vec at = dice_.Within(map_.GetBounds());
            const double size = dice_.Between(0.8, 2.2);
            brush_.Fill(Box{{at}, {size, size}}, {0, 0, 0, 0.4});
        }
        cairo_pop_group_to_source(context);
        cairo_paint_with_alpha(context, kMarkingOpacity);
    }

    /// Snow and sand blow in from the edges.
    void PaintDrifts() {
        if (map_.setting != Setting::Snow && map_.setting != Setting::Desert) return;
        const Rgba colour = brush_.Colour(map_.setting == Setting::Snow ? "snow/17" : "sand/14");
        brush_.Within(map_.ground, [&] {
            for (const double reach : {26, 15, 7}) {
                for (Points contour : map_.ground.GetContours()) {
                    contour.push_back(contour.front());
                    Points inner;
                    // The offset varies between 0.3 and 1 of the reach, so for 26 the middle of
                    // the drift wanders between 7.8 and 26 units from the edge.
                    for (const Pose& pose : PosesAlong(contour, 26))
                        inner.push_back(pose.Moved(0, reach * dice_.Between(0.3, 1)).at);
                    brush_.Stroke(RoundCorners(inner, 60, true), Fade(colour, 0.6), reach, true);
                }
            }
        });
    }

    /// Where a road leaves the map the level ends, and a stripe says so.
    void PaintLimits() {
        const Points limit = map_.GetBounds().Grown(-kLimitStripeWidth / 2).GetCorners();
        // The clip leaves the stripe only where the ground touches the map's border.
        brush_.Within(map_.ground, [&] {
            brush_.Stroke(limit, brush_.Colour("road_paint"), kLimitStripeWidth, true);
            brush_.Stroke(limit, brush_.Colour("red"), kLimitStripeWidth, true, {18, 18});
        });
    }

    void PaintEdging(const Edging& edging, const Region& band, const std::vector<Points>& lines) {
        const Rgba colour = brush_.Colour(edging.colour);
        brush_.Within(band, [&] {
            brush_.Fill(band, colour);
            for (const Points& line : lines) {
                if (edging.dash.x > 0)
                    brush_.Stroke(line, brush_.Colour(edging.dashColour), edging.width + 1, false,
                                  edging.dash);
            }
            // A bevel: light where the band faces the sun and dark where it faces away.
            const Region around = band.Grown(4) - band;
            // Moving the ring around the band away from the sun pushes it onto the band's sunny
            // side, and the clip hides what stays outside. The next line moves it the other way to
            // darken the far side.
            brush_.Shifted(kSun * -1.6, [&] { brush_.Fill(around, brush_.Colour("white/40")); });
            brush_.Shifted(kSun * 1.8, [&] { brush_.Fill(around, Shadow(0.22)); });
        });
        std::vector<PlacedProp> posts;
        for (const Points& line : lines) {
            if (edging.posts.empty()) continue;
            for (const Pose& pose : PosesAlong(line, edging.postSpacing))
                posts.push_back(Vary(*dice_.Pick(edging.posts), pose, dice_));
        }
        std::erase_if(posts, [&](const PlacedProp& post) {
            return !map_.GetBounds().Grown(30).Contains(post.pose.at);
        });
        // Two passes, so that no post is darkened by a neighbour's shadow.
        for (const PlacedProp& post : posts) PaintPropShadow(brush_, post);
        for (const PlacedProp& post : posts) PaintProp(brush_, post);
    }

    void PaintGroundEdge() {
        const Edging& edging = *map_.edging;
        const Region band = map_.ground.Grown(edging.width) - map_.ground;
        // The surroundings shade the ground by the full height, and the band shades the land
        // behind it by half of that. Shadow that falls on the band itself is covered by
        // PaintEdging.
        brush_.Within(map_.ground, [&] { PaintLedgeShadow(outside_, edging.height); });
        brush_.Within(outside_, [&] { PaintLedgeShadow(band, edging.height / 2); });
        std::vector<Points> lines = map_.ground.Grown(edging.width / 2).GetContours();
        for (Points& line : lines) line.push_back(line.front());
        PaintEdging(edging, band, lines);
    }

    // The shadow isn't clipped, so it has to come before PaintEdging, which fills the band over
    // it.
    void PaintFence(const Fence& fence) {
        const Region band = Region::Band(fence.line, fence.edging->width);
        PaintLedgeShadow(band, fence.edging->height);
        PaintEdging(*fence.edging, band, {fence.line});
    }

    // The shadows all come first, so that none falls on a neighbour's roof.
    void PaintBuildings() {
        for (const Building& building : map_.buildings)
            brush_.CastShadow({building.box.GetCorners()}, building.height, kShadowOpacity);
        for (const Building& building : map_.buildings) PaintBuilding(brush_, building, map_.setting);
    }

    // Shadow and prop alternate, so the shadow of a taller prop falls on the lower ones already
    // painted.
    void PaintProps(const std::vector<PlacedProp>& props, bool (*wanted)(double height)) {
        for (const PlacedProp& placed : props) {
            if (!wanted(placed.prop->height)) continue;
            PaintPropShadow(brush_, placed);
            PaintProp(brush_, placed);
        }
    }

    const Map& map_;
    SurfaceTiles& tiles_;
    std::map<const Surface*, bake::Image> tileCopies_;
    bake::Image image_;
    Brush brush_;
    Dice dice_;
    Region outside_;
};

}  // namespace

bake::Image PaintMap(const Map& map, const Scenery& scenery, SurfaceTiles& tiles) {
    return MapPainter(map, scenery, tiles).Paint();
}

}  // namespace levelgen
