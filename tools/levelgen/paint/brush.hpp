#pragma once

#include <functional>
#include <string>

#include "bake/core/image.hpp"
#include "levelgen/geometry/dice.hpp"
#include "levelgen/map/map.hpp"

namespace levelgen {

using bake::Rgba;

/// Towards the one light of the game, in the upper left.
inline constexpr Vec kSun = {-0.6, -0.8};

/// Lighter for a positive amount and darker for a negative one.
Rgba Shade(const Rgba& colour, double amount);
inline Rgba Fade(const Rgba& colour, double opacity) {
    return {colour.r, colour.g, colour.b, colour.a * opacity};
}

/// Draws on an image in level units.
class Brush {
public:
    Brush(const bake::Image& image, const Scenery& scenery) : canvas_(image), scenery_(scenery) {}

    cairo_t* GetContext() const { return canvas_; }
    const Scenery& GetScenery() const { return scenery_; }
    Rgba Colour(const std::string& name) const { return scenery_.GetColour(name); }

    void Fill(const Points& outline, const Rgba& colour);
    void Fill(const Box& box, const Rgba& colour) { Fill(box.GetCorners(), colour); }
    void Fill(const Region& region, const Rgba& colour);
    /// Lighter on the side of the sun and darker on the other, by `contrast`.
    void FillLit(const Points& outline, const Rgba& colour, double contrast);
    /// `dash` is the length of the dashes and of the gaps; zero draws a whole line.
    void Stroke(const Points& line, const Rgba& colour, double width, bool closed = false, Vec dash = {});
    void Stroke(const Region& region, const Rgba& colour, double width, Vec dash = {});
    /// Centred on `pose`.
    void Write(const std::string& text, const Pose& pose, double size, const Rgba& colour);
    double MeasureText(const std::string& text, double size);
    /// Covers `region` with a repeating image.
    void Tile(const Region& region, const bake::Image& tile, double opacity = 1);
    /// Draws an image with its middle on `pose`.
    void Stamp(const bake::Image& image, const Pose& pose);

    /// The soft shadow of something `height` high with these outlines. It falls away from the sun.
    void CastShadow(const std::vector<Points>& outlines, double height, double opacity);

    /// Runs `draw` with everything outside `region` protected.
    void Within(const Region& region, const std::function<void()>& draw);
    /// Runs `draw` with the origin moved to `offset`.
    void Shifted(Vec offset, const std::function<void()>& draw);

private:
    void Trace(const Points& points, bool closed);
    void Trace(const Region& region);
    void Use(const Rgba& colour);
    void StrokePath(const Rgba& colour, double width, Vec dash);

    bake::Canvas canvas_;
    const Scenery& scenery_;
};

}  // namespace levelgen
