/*
 * Places the figures of a prop on the map and draws them, or the shadow they throw. PaintProp and
 * PaintPropShadow both pass each figure through Resolve, which scales, turns, moves and colours a
 * copy, so the shadow matches the drawing. The two are separate so that callers can order them: a
 * shadow painted after its prop would darken it.
 */
#include "levelgen/paint/prop_painter.hpp"

namespace levelgen {
namespace {

constexpr double kBodyContrast = 0.09;
constexpr double kSlopeContrast = 0.2;
constexpr double kLiftShadowOpacity = 0.22;

// Draws a flat-topped solid seen from above, with `points` as its foot and `ridge` as its top.
// ridge[i] belongs to points[i], so the ridge needs as many points as the outline.
void PaintFacets(Brush& brush, const Figure& figure) {
    const Rgba colours[] = {brush.Colour(figure.colour), brush.Colour(figure.alternate)};
    brush.Fill(figure.points, colours[0]);
    for (std::size_t i = 0; i < figure.points.size(); ++i) {
        const std::size_t next = (i + 1) % figure.points.size();
        // A quarter turn back from the edge's direction points outwards if the outline runs
        // clockwise on the picture. A side whose product with kSun is 1 gets (1 - 0.2) * 0.2 =
        // 0.16 lighter; at -1 it gets 0.24 darker.
        const Vec outwards = Direction(AngleOf(figure.points[next] - figure.points[i]) - kPi / 2);
        brush.Fill(Points{figure.points[i], figure.points[next], figure.ridge[next], figure.ridge[i]},
                   Shade(colours[i % 2], (Dot(outwards, kSun) - 0.2) * kSlopeContrast));
    }
    brush.Fill(figure.ridge, Shade(colours[0], kBodyContrast));
}

/// A crown is rings of round clumps, each ring smaller, lighter and nearer the sun than the one below.
void PaintLeaves(Brush& brush, const Figure& figure) {
    // Reach, clump and sunwards are shares of the crown's radius. The lowest ring's 0.68 and 0.32
    // add up to the full radius, which the random factors can stretch to 0.68 * 1.05 + 0.32 * 1.1
    // = 1.066.
    constexpr struct {
        double reach, clump, sunwards, shade;
        int count;
    } kRings[] = {{0.68, 0.32, 0, -0.2, 11},
                  {0.52, 0.3, 0.1, -0.04, 9},
                  {0.28, 0.25, 0.22, 0.1, 6},
                  {0.2, 0.1, 0.36, 0.26, 4}};

    const Box bounds = BoundsOf(figure.points);
    const double radius = bounds.size.x / 2;
    const Rgba colour = brush.Colour(figure.colour);
    // Seeded with the position, so a crown keeps its shape from one run to the next.
    Dice dice("leaves", std::llround(bounds.pose.at.x * 31 + bounds.pose.at.y * 17));
    brush.Fill(Ellipse(bounds.pose.at, bounds.size * 0.36), Shade(colour, kRings[1].shade));
    for (const auto& ring : kRings) {
        const double first = dice.Angle();
        for (int i = 0; i < ring.count; ++i) {
            const Vec spoke =
                Direction(first + 2 * kPi * i / ring.count) * (ring.reach * dice.Between(0.85, 1.05));
            const double clump = radius * ring.clump * dice.Between(0.82, 1.1);
            brush.Fill(Ellipse(bounds.pose.at + (spoke + kSun * ring.sunwards) * radius, {clump, clump}),
                       Shade(colour, ring.shade + Dot(spoke, kSun) * 0.12 + dice.Spread(0.02)));
        }
    }
}

Figure Resolve(Figure figure, const PlacedProp& placed) {
    // The shift towards the sun is added in the map's directions, not the prop's own, so a
    // highlight stays on the sunny side however the prop is turned.
    const Pose pose{placed.pose.at + kSun * (figure.towardsSun * placed.scale), placed.pose.heading};
    for (Points* points : {&figure.points, &figure.ridge}) {
        for (Vec& point : *points) point = point * placed.scale;
        *points = pose.ToWorld(std::move(*points));
    }
    figure.origin = {pose.ToWorld(figure.origin.at * placed.scale), figure.origin.heading + pose.heading};
    figure.width *= placed.scale;
    for (std::string* colour : {&figure.colour, &figure.alternate}) {
        // Swaps just the leading word for the placed prop's paint; whatever follows it in the
        // colour stays.
        if (colour->starts_with(kPaintWord)) colour->replace(0, kPaintWord.size(), placed.paint);
    }
    return figure;
}

}  // namespace

void PaintFigure(Brush& brush, const Figure& figure) {
    const Rgba colour = brush.Colour(figure.colour);
    const auto paintPlain = [&](const Rgba& with) {
        if (figure.kind == Figure::Kind::Line) {
            brush.Stroke(figure.points, with, figure.width, figure.closed, {figure.dash, figure.dash});
        } else {
            brush.Fill(figure.points, with);
        }
    };
    if (figure.lift > 0) {
        brush.Shifted(kSun * -figure.lift,
                      [&] { paintPlain(Fade(brush.Colour("shadow"), kLiftShadowOpacity)); });
    }
    switch (figure.kind) {
        case Figure::Kind::Fill:
            figure.shaded ? brush.FillLit(figure.points, colour, kBodyContrast) : paintPlain(colour);
            break;
        case Figure::Kind::Line: paintPlain(colour); break;
        case Figure::Kind::Facets: PaintFacets(brush, figure); break;
        case Figure::Kind::Leaves: PaintLeaves(brush, figure); break;
        case Figure::Kind::Text: brush.Write(figure.text, figure.origin, figure.width, colour); break;
    }
}

void PaintProp(Brush& brush, const PlacedProp& placed) {
    for (const Figure& figure : placed.prop->figures) PaintFigure(brush, Resolve(figure, placed));
}

void PaintPropShadow(Brush& brush, const PlacedProp& placed) {
    if (!placed.prop->IsSolid()) return;
    std::vector<Points> outlines;
    for (const Figure& part : placed.prop->figures) {
        const Figure figure = Resolve(part, placed);
        if (brush.Colour(figure.colour).a < 1 || figure.kind == Figure::Kind::Text) continue;
        if (figure.kind != Figure::Kind::Line) {
            outlines.push_back(figure.points);
            continue;
        }
        // Each segment becomes a box as wide as the line. A closed line of four points starts at
        // 0, where `from` is point 3, and gets four boxes; an open one starts at 1 and gets three.
        for (std::size_t i = figure.closed ? 0 : 1; i < figure.points.size(); ++i) {
            const Vec from = figure.points[(i + figure.points.size() - 1) % figure.points.size()];
            const Vec along = figure.points[i] - from;
            outlines.push_back(
                Box{{from + along * 0.5, AngleOf(along)}, {Length(along), figure.width}}.GetCorners());
        }
    }
    brush.CastShadow(outlines, placed.prop->height * placed.scale, kShadowOpacity);
}

}  // namespace levelgen
