#pragma once

#include <functional>
#include <map>
#include <string>

#include "levelgen/paint/brush.hpp"

namespace levelgen {

/// The decorations that levels place over their maps. Each operation notes one and returns its template's
/// name.
class SpriteBook {
public:
    enum class Symbol { Parking, Trailer, Hitch, Stop, Flag };

    struct Sprite {
        Vec size;
        /// Draws around the origin.
        std::function<void(Brush&)> draw;
    };

    /// The outline of a target that a vehicle must stand in facing +x.
    std::string AddTarget(Vec size);
    /// The symbol in a target's middle, which stays upright.
    std::string AddSymbol(Symbol symbol);
    /// The pulsing halo of a target.
    std::string AddHalo(Vec size);
    /// A line across a race course.
    std::string AddCheckpoint(double width);
    /// A chevron on the ground that shows the way.
    std::string AddGuide();
    std::string AddGateBar(Vec size);
    std::string AddProp(const Prop& prop);

    const std::map<std::string, Sprite>& GetSprites() const { return sprites_; }
    /// The sprite template file.
    std::string FormatTemplates() const;

    /// Relative to the content root.
    static std::string GetImagePath(const std::string& name) { return "scenery/" + name + ".png"; }
    static bake::Image Paint(const Sprite& sprite, const Scenery& scenery);

private:
    std::string Add(std::string name, Vec content, double margin, std::function<void(Brush&)> draw);

    std::map<std::string, Sprite> sprites_;
};

}  // namespace levelgen
