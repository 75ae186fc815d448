/*
 * Paints a building from above: the awning first, then the roof over its inner edge, then the
 * sign. The roof is handled in its own axes with x along the longer side, so the roof methods can
 * count on length_ being at least width_. Random choices come from one dice_ seeded by the
 * building's position, so an added draw can change later ones. Pitched roofs share PaintSlopes,
 * and props go through Fit, which keeps them clear of the sign. Snow alters only flat, adobe,
 * tiled and shed roofs.
 */
#include "levelgen/paint/building_painter.hpp"

#include <algorithm>

#include "levelgen/map/dressing.hpp"
#include "levelgen/paint/prop_painter.hpp"

namespace levelgen {
namespace {

constexpr double kParapetWidth = 6;
constexpr double kTileCourse = 7;
constexpr double kSheetWidth = 8;
constexpr double kAwningStripe = 12;
constexpr double kFittingSpacing = 62;
constexpr double kLargestSign = 34;

class BuildingPainter {
public:
    BuildingPainter(Brush& brush, const Building& building, Setting setting)
        : brush_(brush),
          building_(building),
          snowy_(setting == Setting::Snow),
          colour_(brush.Colour(building.colour)),
          roof_(building.box),
          dice_("roof", std::llround(building.box.pose.at.x * 13 + building.box.pose.at.y)) {
        // Ridges run along the longer side.
        if (roof_.size.y > roof_.size.x)
            roof_ = {{roof_.pose.at, roof_.pose.heading + kPi / 2}, {roof_.size.y, roof_.size.x}};
        length_ = roof_.size.x;
        width_ = roof_.size.y;
    }

    void Paint() {
        if (building_.awningSide) PaintAwning();
        switch (building_.roof) {
            case Building::Roof::Flat:
                PaintFlat({"air_unit", "air_unit", "skylight", "roof_vent", "solar_panel", "solar_panel",
                           "roof_hatch"});
                break;
            case Building::Roof::Adobe:
                PaintFlat({"dome", "water_tank", "rug", "pot", "roof_hatch", "rug"});
                break;
            case Building::Roof::Gable: PaintTiled(0); break;
            // Setting the ridge ends in by half the width gives all four slopes one pitch; a
            // square roof comes to a point.
            case Building::Roof::Hip: PaintTiled(width_ / 2); break;
            case Building::Roof::Shed: PaintShed(); break;
            case Building::Roof::Sawtooth: PaintSawtooth(); break;
            case Building::Roof::Glass: PaintGlass(); break;
            case Building::Roof::Barrel: PaintBarrel(); break;
        }
        if (!building_.sign.empty()) PaintSign();
    }

private:
    /// A box in the roof's own axes, by its middle.
    Box Part(double x, double y, double length, double width) const {
        return {roof_.pose.Moved(x, y), {length, width}};
    }
    Rgba Shadow(double opacity) const { return Fade(brush_.Colour("shadow"), opacity); }

    void Fit(const std::string& prop, const Pose& pose) {
        // Varied before the check, so that the test uses the prop's final radius and a dropped
        // fitting takes the same dice as a kept one.
        const PlacedProp placed = Vary(brush_.GetScenery().GetProp(prop), pose, dice_);
        if (!building_.sign.empty() && GetSignBoard().Grown(placed.GetRadius()).Contains(pose.at)) return;
        PaintPropShadow(brush_, placed);
        PaintProp(brush_, placed);
    }

    void PaintAwning() {
        const Box awning = building_.GetAwning();
        brush_.CastShadow({awning.GetCorners()}, 8, kShadowOpacity);
        // Setting the lowest bit makes the count odd, so both ends show the accent, and rules out
        // zero. A length of 50 gives 4, then 5 stripes of 10.
        const int stripes = static_cast<int>(awning.size.y / kAwningStripe) | 1;
        const double each = awning.size.y / stripes;
        for (int i = 0; i < stripes; ++i) {
            // Each stripe is longer by its own width and shifted back by half of that. This keeps
            // the outer edge in place and hides the inner rounded corners under the roof painted
            // later.
            const Pose stripe = awning.pose.Moved(-each / 2, (i - (stripes - 1) / 2.0) * each);
            brush_.Fill(RoundCorners(Box{stripe, {awning.size.x + each, each}}.GetCorners(), each / 2, true),
                        brush_.Colour(i % 2 == 0 ? building_.accent : "cream"));
        }
        brush_.Fill(Box{awning.pose.Moved(-awning.size.x * 0.35), {awning.size.x * 0.3, awning.size.y}},
                    Shadow(0.18));
    }

    void PaintFlat(const std::vector<std::string>& fittings) {
        const bool adobe = building_.roof == Building::Roof::Adobe;
        brush_.FillLit(RoundCorners(roof_.GetCorners(), adobe ? 8 : 3, true), Shade(colour_, 0.3), 0.1);
        const Box deck = roof_.Grown(-kParapetWidth);
        brush_.FillLit(deck.GetCorners(), snowy_ ? brush_.Colour("snow") : colour_, 0.06);
        for (double x = -length_ / 2 + 34; !adobe && x < length_ / 2 - 12; x += 30) {
            brush_.Fill(Part(x, 0, 1, deck.size.y), Shadow(0.07));
        }
        // The deck less a copy moved 4 away from the sun leaves a strip along its sunward edges,
        // the parapet's shadow: 2.4 and 3.2 wide at heading 0.
        brush_.Fill(Region(deck) - Region(Box{{deck.pose.at - kSun * 4, deck.pose.heading}, deck.size}),
                    Shadow(0.22));

        // Rounded down, so cells are at least kFittingSpacing long: a deck of 200 gets 3 of 66.7.
        // One shorter than 62 gets no columns and stays bare.
        const int columns = static_cast<int>(deck.size.x / kFittingSpacing);
        const int rows = std::max(1, static_cast<int>(deck.size.y / kFittingSpacing));
        for (int row = 0; row < rows; ++row) {
            std::string fitting;
            for (int column = 0; column < columns; ++column) {
                // Fittings come in runs, as they do on real roofs.
                if (column == 0 || adobe || dice_.Chance(0.55))
                    fitting = dice_.Chance(0.7) ? dice_.Pick(fittings) : "";
                if (fitting.empty()) continue;
                Fit(fitting, roof_.pose.Moved(deck.size.x * ((column + 0.5) / columns - 0.5),
                                              deck.size.y * ((row + 0.5) / rows - 0.5)));
            }
        }
    }

    void PaintSlopes(const Rgba& colour, double hip, const Box& eaves, double contrast) {
        const Points corners = eaves.GetCorners();
        // A box without width: its corners coincide in pairs but still match the eaves by index.
        // The end faces become triangles, or vanish when hip is 0.
        const Points ridge = Box{eaves.pose, {eaves.size.x - 2 * hip, 0}}.GetCorners();
        brush_.Fill(corners, colour);
        for (std::size_t side = 0; side < 4; ++side) {
            const std::size_t next = (side + 1) % 4;
            // Side 0 faces -y, so the turn starts at minus a quarter. At heading 0 its light is
            // 0.8 and that of the opposite side -0.8, which with contrast 0.19 shades them by
            // about 0.10 and -0.20.
            const double light = Dot(Direction(eaves.pose.heading + (double(side) - 1) * kPi / 2), kSun);
            brush_.FillLit({corners[side], corners[next], ridge[next], ridge[side]},
                           Shade(colour, (light - 0.25) * contrast), 0.03);
        }
    }

    void PaintTiled(double hip) {
        PaintSlopes(colour_, hip, roof_, 0.19);
        int course = 0;
        for (double in = kTileCourse; in < width_ / 2; in += kTileCourse, ++course) {
            // Hipped ends climb as fast as the sides, so a course loses `in` at both ends; on a
            // gable the courses run almost the full length.
            const double length = length_ - (hip > 0 ? 2 * in : 1);
            brush_.Stroke(Part(0, 0, length, width_ - 2 * in).GetCorners(), Shadow(0.13), 1.1, true);
            for (const int side : {-1, 1}) {
                const double y = side * (width_ / 2 - in + kTileCourse / 2);
                // A broad line with dashes 1 long and gaps of 9 reads as the joints between tiles.
                // Odd courses start 5 further on, which staggers them.
                brush_.Stroke(roof_.pose.ToWorld(Points{{-length / 2 + course % 2 * 5, y}, {length / 2, y}}),
                              Shadow(0.08), kTileCourse, false, {1, 9});
            }
        }
        if (snowy_) {
            PaintSnowCap(hip);
        } else {
            const Points ridge = Part(0, 0, length_ - 2 * std::max(hip, 2.0), 0).GetCorners();
            const Points corners = roof_.Grown(-1.5).GetCorners();
            for (std::size_t i = 0; hip > 0 && i < 4; ++i)
                brush_.Stroke({corners[i], ridge[i]}, Shade(colour_, 0.12), 2.5);
            brush_.Stroke(ridge, Shade(colour_, 0.22), 4);
        }
        // Keeps 18 clear of the ridge's ends: length 160 and hip 30 leave 32 either side of the
        // middle. The chimney and the windows sit on opposite slopes, and are painted after the
        // snow so that it does not bury them.
        const double along = std::max(8.0, length_ / 2 - hip - 18);
        Fit("chimney", roof_.pose.Moved(dice_.Spread(along), width_ * 0.17));
        for (double x = 8 - along; x < along && width_ > 70; x += 44) {
            if (dice_.Chance(0.5)) Fit("roof_window", roof_.pose.Moved(x, -width_ * 0.26));
        }
    }

    void PaintSnowCap(double hip) {
        Points edge;
        for (const Pose& pose : PosesAround(Region(roof_.Grown(-8)), 16))
            edge.push_back(pose.Moved(0, dice_.Spread(4)).at);
        const Points cap = RoundCorners(edge, 30, true);
        brush_.Shifted(kSun * -2, [&] { brush_.Fill(cap, Shadow(0.25)); });
        // The same slopes again in snow, clipped to the cap and with less contrast, so the roof's
        // shape still shows.
        brush_.Within(Region(cap), [&] { PaintSlopes(brush_.Colour("snow+40"), hip, roof_, 0.11); });
    }

    void PaintShed() {
        PaintSlopes(colour_, 0, roof_, 0.13);
        for (double x = kSheetWidth - length_ / 2; x < length_ / 2; x += kSheetWidth)
            brush_.Fill(Part(x, 0, 1.6, width_), Shadow(0.1));
        if (snowy_) PaintSnowCap(0);
        const int lights = static_cast<int>(length_ / 70);
        for (int i = 0; i < lights; ++i) {
            const double x = length_ * ((i + 0.5) / lights - 0.5);
            for (const int side : {-1, 1})
                brush_.FillLit(Part(x, side * width_ / 4, 15, width_ / 4).GetCorners(),
                               brush_.Colour("glass_light+35/85"), 0.15);
        }
        brush_.Fill(Part(0, 0, length_, 5), Shade(colour_, 0.25));
        brush_.Stroke(roof_.Grown(-1).GetCorners(), Shade(colour_, -0.2), 2, true);
        // Vents stand midway between lights, so a roof under 140 long has none. Length 200 has
        // lights at -50 and 50 and a vent at 0.
        for (int i = 1; i < lights; i += 2)
            Fit("roof_vent", roof_.pose.Moved(length_ * (double(i) / lights - 0.5)));
    }

    void PaintSawtooth() {
        brush_.Fill(roof_, Shade(colour_, -0.15));
        const int teeth = std::max(2, static_cast<int>(length_ / 56));
        // The 8 held back leaves a dark rim of 4. Each tooth is cut into eighths: six bands
        // brightening from -0.08 to 0.17, then two of glazing. Length 232 gives 4 teeth of 56,
        // with bands of 7 and glazing of 14.
        const double each = (length_ - 8) / teeth;
        for (int i = 0; i < teeth; ++i) {
            const double x = (i - teeth / 2.0) * each;
            for (int band = 0; band < 6; ++band) {
                brush_.Fill(Part(x + each * (band + 0.5) / 8, 0, each / 8 + 0.5, width_ - 8),
                            Shade(colour_, band * 0.05 - 0.08));
            }
            const Box glazing = Part(x + each * 7 / 8, 0, each / 4, width_ - 8);
            brush_.FillLit(glazing.GetCorners(), brush_.Colour("glass_light-25"), 0.2);
            brush_.Stroke(glazing.pose.ToWorld(Points{{0, -glazing.size.y / 2}, {0, glazing.size.y / 2}}),
                          Shade(colour_, 0.3), each / 4, false, {1.5, 14});
        }
    }

    void PaintGlass() {
        const Box panes = roof_.Grown(-4);
        brush_.Fill(RoundCorners(roof_.GetCorners(), 4, true), colour_);
        PaintSlopes(brush_.Colour("glass_light+10"), panes.size.y / 2, panes, 0.24);
        brush_.Within(Region(panes), [&] {
            for (double x = -length_ / 2; x < length_ / 2; x += dice_.Between(60, 130)) {
                // The angle belongs to the level and not to the roof, so reflections slant alike
                // on every glass roof. They are drawn overlong and trimmed by the clip.
                brush_.Fill(Box{{roof_.pose.Moved(x).at, kPi / 5}, {dice_.Between(8, 30), 3 * width_}},
                            brush_.Colour("white/16"));
            }
        });
        const int columns = static_cast<int>(length_ / 24);
        // Doubled to an even number, so that one bar always falls on the ridge, where it is 4
        // thick.
        const int rows = 2 * std::max(1, static_cast<int>(width_ / 56));
        for (int i = 1; i < columns; ++i)
            brush_.Fill(Part(length_ * (double(i) / columns - 0.5), 0, 1.4, width_), colour_);
        for (int i = 1; i < rows; ++i)
            brush_.Fill(Part(0, width_ * (double(i) / rows - 0.5), length_, 2 * i == rows ? 4 : 1.4),
                        colour_);
    }

    void PaintBarrel() {
        constexpr int kBands = 16;
        const double sunSide = Dot(Direction(roof_.pose.heading + kPi / 2), kSun);
        brush_.Fill(roof_, colour_);
        for (int band = 0; band < kBands; ++band) {
            // Equal angles on a half cylinder seen from above, so bands narrow towards the eaves:
            // on a roof 100 wide, from 9.8 in the middle to 1.0 at the edge.
            const double from = -std::cos(kPi * band / kBands);
            const double to = -std::cos(kPi * (band + 1) / kBands);
            const double across = (from + to) / 2;
            // The squared term darkens both edges, and the linear one favours the sunny side. At
            // heading 0 the outermost bands come to about 0.11 and -0.30, around a middle near
            // 0.14.
            brush_.Fill(Part(0, across * width_ / 2, length_, (to - from) * width_ / 2),
                        Shade(colour_, 0.14 + across * sunSide * 0.26 - across * across * 0.24));
        }
        const int ribs = static_cast<int>(length_ / 28);
        for (int i = 0; i <= ribs; ++i)
            brush_.Fill(Part((length_ - 2) * (double(i) / ribs - 0.5), 0, 2, width_), Shadow(0.15));
        brush_.FillLit(Part(0, 0, length_ * 0.8, 12).GetCorners(), brush_.Colour("glass_light+20/85"), 0.15);
    }

    /// Signs read from left to right, or upwards on a building that stands on end.
    Box GetSignBoard() {
        // The board is as long as the text plus one size, so the last limit keeps it 30 shorter
        // than the roof. Text measuring 400 at size 100, on a roof 130 long, gives 100 / 5 = 20.
        const double size = std::min({kLargestSign, width_ * 0.3,
                                      (length_ - 30) / (brush_.MeasureText(building_.sign, 100) / 100 + 1)});
        // Angles turn towards +y, which is down, so text near a quarter turn would read downwards;
        // half a turn back makes it read upwards.
        const double heading =
            std::sin(roof_.pose.heading) > 0.8 ? roof_.pose.heading - kPi : roof_.pose.heading;
        Vec at = roof_.pose.at;
        if (building_.awningSide && building_.roof == Building::Roof::Flat) {
            const Pose front = building_.GetAwning().pose;
            // The sign moves next to the awning only if that faces more than 30 degrees off the
            // line of writing; otherwise it stays in the middle of the roof.
            if (std::abs(std::sin(front.heading - heading)) > 0.5) at = front.Moved(-24 - size * 0.8).at;
        }
        return {{at, heading}, {brush_.MeasureText(building_.sign, size) + size, size * 1.5}};
    }

    void PaintSign() {
        const Box board = GetSignBoard();
        const Points outline = RoundCorners(board.GetCorners(), board.size.y / 4, true);
        brush_.CastShadow({outline}, 4, kShadowOpacity);
        brush_.FillLit(outline, brush_.Colour(building_.accent), 0.1);
        brush_.Stroke(RoundCorners(board.Grown(-3).GetCorners(), board.size.y / 5, true),
                      brush_.Colour("white/55"), 1.2, true);
        // The board is 1.5 sizes high, so the text is written at about 0.91 of the size it was
        // measured for, which leaves a margin.
        brush_.Write(building_.sign, board.pose, board.size.y / 1.65, brush_.Colour("white"));
    }

    Brush& brush_;
    const Building& building_;
    bool snowy_;
    Rgba colour_;
    Box roof_;
    Dice dice_;
    double length_ = 0;
    double width_ = 0;
};

}  // namespace

void PaintBuilding(Brush& brush, const Building& building, Setting setting) {
    BuildingPainter(brush, building, setting).Paint();
}

}  // namespace levelgen
