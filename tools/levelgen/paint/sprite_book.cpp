/*
 * Collects sprites by name and paints them on demand. The Add methods store a size and a drawing
 * function and return the name; nothing is drawn until Paint runs the function on an image of its
 * own. FormatTemplates lists the same names and sizes as XML. Drawing functions work around the
 * origin, which Paint moves to the middle of the sprite.
 */
#include "levelgen/paint/sprite_book.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "game/core/level/level_format.hpp"
#include "levelgen/paint/prop_painter.hpp"

namespace levelgen {
namespace {

constexpr double kSpriteDensity = 2;
constexpr double kTargetRounding = 7;
constexpr int kHaloReach = 16;
/// Half the width of the line around a target, with its shadow.
constexpr double kTargetLine = 3.5;
constexpr double kSymbolRadius = 15;

/// No map paints anything in the targets' colour.
constexpr char kTargetColour[] = "target";

// The corner radius changes along with the size, so outlines with different `grown` run parallel:
// -3.5 gives a radius of 3.5. It stops at 1, as for -8, where 7 - 8 would be negative.
Points Outline(Vec size, double grown) {
    return RoundCorners(Box{{}, size}.Grown(grown).GetCorners(), std::max(1.0, kTargetRounding + grown),
                        true);
}

// Points towards positive x, with `half` as half its height.
void DrawChevron(Brush& brush, double x, double half, const Rgba& colour, double width) {
    brush.Stroke({{x - half * 0.4, -half}, {x + half * 0.4, 0}, {x - half * 0.4, half}}, colour, width);
}

void DrawSymbol(Brush& brush, SpriteBook::Symbol symbol) {
    using enum SpriteBook::Symbol;
    const Rgba ink = brush.Colour("green_dark-25");
    brush.Fill(Ellipse({}, {kSymbolRadius, kSymbolRadius}), brush.Colour("white"));
    switch (symbol) {
        case Parking: brush.Write("P", {}, 19, ink); break;
        case Stop: brush.Fill(RoundCorners(Box{{}, {13, 13}}.GetCorners(), 2, true), ink); break;
        case Hitch:
            for (const double x : {-4, 4}) brush.Stroke(Ellipse({x, 0}, {6, 4.5}), ink, 2.6, true);
            break;
        case Trailer:
            brush.Fill(RoundCorners(Box::FromCorner(-10, -7, 15, 11).GetCorners(), 2.5, true), ink);
            brush.Stroke({{0, 3}, {11, 3}}, ink, 2);
            brush.Fill(Ellipse({-3, 5}, {3.6, 3.6}), ink);
            break;
        case Flag:
            for (int square = 0; square < 16; ++square) {
                // Adding the row number staggers the rows: square 0 is inked, while square 4 below
                // it gives 4 + 1 = 5 and stays white. The board's corners are 12.7 from the
                // centre, within the disc's radius of 15.
                if ((square + square / 4) % 2 == 0)
                    brush.Fill(Box::FromCorner(square % 4 * 4.5 - 9, square / 4 * 4.5 - 9, 4.5, 4.5), ink);
            }
            break;
    }
}

}  // namespace

std::string SpriteBook::Add(std::string name, Vec content, double margin, std::function<void(Brush&)> draw) {
    // Rounds each half up, so the size is even and the centre lies on a whole unit: 45 with a
    // margin of 5 gives 2 * ceil(27.5) = 56.
    const Vec size{2 * std::ceil(content.x / 2 + margin), 2 * std::ceil(content.y / 2 + margin)};
    // If the name is already there, its first sprite stays and the new function is dropped.
    sprites_.try_emplace(name, Sprite{size, std::move(draw)});
    return name;
}

std::string SpriteBook::AddTarget(Vec size) {
    return Add(fmt::format("target_{}x{}", size.x, size.y), size, 5, [size](Brush& brush) {
        const Rgba colour = brush.Colour(kTargetColour);
        // Everything lies within the area that counts, so that a car on the line is parked.
        brush.Fill(Outline(size, 0), Fade(colour, 0.42));
        // Centred 3.5 inside the edge and 7 wide, this covers the outermost 7 units and nothing
        // beyond. The coloured line over it is 4.5 wide and leaves 1.25 of shadow on either side.
        brush.Stroke(Outline(size, -kTargetLine), brush.Colour("shadow/25"), 2 * kTargetLine, true);
        brush.Stroke(Outline(size, -kTargetLine), colour, 4.5, true);
        brush.Stroke(Outline(size, -kTargetLine), Shade(colour, 0.8), 1.4, true);
        DrawChevron(brush, size.x / 2 - 16, 12, brush.Colour("white"), 5);
        if (size.x > 100) DrawChevron(brush, size.x / 2 - 28, 12, brush.Colour("white/55"), 5);
    });
}

std::string SpriteBook::AddSymbol(Symbol symbol) {
    return Add(fmt::format("symbol_{}", static_cast<int>(symbol)), {}, kSymbolRadius + 2,
               [symbol](Brush& brush) { DrawSymbol(brush, symbol); });
}

std::string SpriteBook::AddHalo(Vec size) {
    return Add(fmt::format("halo_{}x{}", size.x, size.y), size, 2, [size](Brush& brush) {
        // It glows inwards from the area's edge, and not beyond it.
        for (int reach = 2; reach <= kHaloReach; reach += 2) {
            // A stroke as wide as `reach` and centred half of that inside covers 0 to `reach` from
            // the edge. All eight overlap at the edge, which gives 1 - 0.89^8, about 0.61, for an
            // opaque colour; between 14 and 16 units in, one is left.
            brush.Stroke(Outline(size, -reach / 2.0), Fade(brush.Colour(kTargetColour), 0.11), reach, true);
        }
    });
}

std::string SpriteBook::AddCheckpoint(double width) {
    return Add(fmt::format("checkpoint_{}", width), {44, width}, 4, [width](Brush& brush) {
        const Rgba colour = brush.Colour(kTargetColour);
        brush.Fill(Outline({44, width}, 0), Fade(colour, 0.42));
        brush.Stroke(Outline({44, width}, 0), colour, 4, true);
        // These shares leave the middle free: for a width of 200 the chevrons sit at -68, -36, 36
        // and 68.
        for (const double share : {-0.34, -0.18, 0.18, 0.34}) {
            brush.Shifted({0, width * share}, [&] { DrawChevron(brush, 0, 8, brush.Colour("white"), 4); });
        }
    });
}

std::string SpriteBook::AddGuide() {
    return Add("guide", {10, 20}, 6, [](Brush& brush) {
        DrawChevron(brush, 0, 10, brush.Colour("shadow/16"), 8);
        DrawChevron(brush, 0, 10, Fade(brush.Colour(kTargetColour), 0.85), 5);
    });
}

std::string SpriteBook::AddGateBar(Vec size) {
    return Add(fmt::format("gate_{}", size.y), size, 8, [size](Brush& brush) {
        const Points bar = {{0, -size.y / 2}, {0, size.y / 2}};
        for (const double spread : {10, 7, 4}) brush.Stroke(bar, brush.Colour("shadow/10"), size.x + spread);
        brush.Stroke(bar, brush.Colour("white"), size.x);
        // Ninths give five red pieces and four white ones, with red at both ends.
        brush.Stroke(bar, brush.Colour("red"), size.x, false, {size.y / 9, size.y / 9});
    });
}

std::string SpriteBook::AddProp(const Prop& prop) {
    // Captures a reference, so the Prop must live until its sprite is painted. The sprite takes
    // the first of its paints, so there has to be at least one.
    return Add(prop.name, {2 * prop.radius, 2 * prop.radius}, 8, [&prop](Brush& brush) {
        const PlacedProp placed{.prop = &prop, .paint = prop.paints.front()};
        // The sprite may be turned any way, so its shadow lies all around it.
        brush.Shifted(kSun * (prop.height / 2), [&] { PaintPropShadow(brush, placed); });
        PaintProp(brush, placed);
    });
}

std::string SpriteBook::FormatTemplates() const {
    using namespace game::level_format;
    std::string xml = fmt::format("<{}>\n", kSpriteRoot);
    for (const auto& [name, sprite] : sprites_) {
        xml += fmt::format(R"(  <{} {}="{}" {}="{}" {}="0" {}="0" {}="{}" {}="{}"/>)"
                           "\n",
                           kSpriteElement, kName, name, kImage, GetImagePath(name), kX, kY, kWidth,
                           sprite.size.x, kHeight, sprite.size.y);
    }
    return xml + fmt::format("</{}>\n", kSpriteRoot);
}

bake::Image SpriteBook::Paint(const Sprite& sprite, const Scenery& scenery) {
    bake::Image image(static_cast<int>(sprite.size.x * kSpriteDensity),
                      static_cast<int>(sprite.size.y * kSpriteDensity), kSpriteDensity);
    Brush brush(image, scenery);
    brush.Shifted(sprite.size * 0.5, [&] { sprite.draw(brush); });
    return image;
}

}  // namespace levelgen
