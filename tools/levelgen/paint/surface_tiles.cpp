/*
 * Paints one repeating tile per surface on first request and hands out copies. Get finds the cache
 * entry under the mutex, has it drawn once outside that lock, then copies it. DrawTile lays down
 * ground, slabs, stripes and litter with Cairo and afterwards works grain into the raw texels. One
 * Dice, seeded with the surface's name, feeds these steps in turn, so an extra throw in one
 * changes the look of the later ones.
 */
#include "levelgen/paint/surface_tiles.hpp"

#include <algorithm>

#include "levelgen/map/dressing.hpp"
#include "levelgen/paint/prop_painter.hpp"

namespace levelgen {
namespace {

/// Slab sizes and twice the stripe widths should divide this.
constexpr double kTileSize = 768;
constexpr int kTileTexels = static_cast<int>(kTileSize * kMapDensity);
constexpr double kFaintestSpeck = 0.7;
constexpr double kJointWidth = 1.2;
constexpr double kJointShade = -0.13;

/// Smooth random values from -1 to 1 that repeat with the tile.
class Noise {
public:
    Noise(int cells, Dice& dice) : cells_(cells), values_(cells * cells) {
        for (double& value : values_) value = dice.Spread(1);
    }

    // Blends the four lattice values around the texel, along x first and then between the two
    // rows. Indices wrap at `cells_`, so the last cell leads back to the first.
    double At(int x, int y) const {
        const auto [left, across] = Locate(x);
        const auto [top, down] = Locate(y);
        const auto row = [&, left = left, across = across](int index) {
            const double* values = &values_[index % cells_ * cells_];
            return values[left] + (values[(left + 1) % cells_] - values[left]) * across;
        };
        return row(top) + (row(top + 1) - row(top)) * down;
    }

private:
    std::pair<int, double> Locate(int texel) const {
        // Eased so that the slope is zero at lattice points. With 5 cells, texel 200 gives 1000:
        // cell 1, share 232 / 768 = 0.30, eased to 0.22.
        const double share = double(texel * cells_ % kTileTexels) / kTileTexels;
        return {texel * cells_ / kTileTexels, share * share * (3 - 2 * share)};
    }

    int cells_;
    std::vector<double> values_;
};

void PaintSlabs(Brush& brush, const Surface& surface, const Rgba& colour, Dice& dice) {
    const Vec slab = surface.slab;
    for (int row = 0; row * slab.y < kTileSize; ++row) {
        const double shift = surface.staggered && row % 2 == 1 ? slab.x / 2 : 0;
        for (double x = shift; x < kTileSize; x += slab.x) {
            const Box stone = Box::FromCorner(x, row * slab.y, slab.x, slab.y).Grown(-kJointWidth / 2);
            const Points outline = RoundCorners(stone.GetCorners(), surface.slabRounding, true);
            const Rgba shade = Shade(colour, dice.Spread(surface.slabVariety / 100));
            brush.Fill(outline, shade);
            // A slab over the right edge also fills the gap that the shift leaves at the left, in
            // the same shade. With slabs 96 wide, the one at 720 is drawn again at -48.
            if (x + slab.x > kTileSize) brush.Shifted({-kTileSize, 0}, [&] { brush.Fill(outline, shade); });
        }
    }
}

void PaintLitter(Brush& brush, const Surface& surface, Dice& dice) {
    const Box tile = Box::FromCorner(0, 0, kTileSize, kTileSize);
    for (int i = 0; i < surface.litterCount; ++i) {
        const Prop& prop = *dice.Pick(surface.litter);
        const PlacedProp placed = Vary(prop, {dice.Within(tile)}, dice);
        for (const double x : {-kTileSize, 0.0, kTileSize}) {
            for (const double y : {-kTileSize, 0.0, kTileSize}) {
                // Copies are kept only where they can reach into the tile: a prop at x = 10 with
                // radius 20 also appears at 778.
                if (!tile.Grown(placed.GetRadius()).Contains(placed.pose.at + Vec{x, y})) continue;
                brush.Shifted({x, y}, [&] { PaintProp(brush, placed); });
            }
        }
    }
}

void AddGrain(const bake::Image& image, const Surface& surface, Dice& dice) {
    const Noise broad(5, dice);
    const Noise middle(17, dice);
    const Noise fine(kTileTexels / 2, dice);
    // Cairo has to finish its pending drawing before the texels are changed directly.
    cairo_surface_flush(image.GetSurface());
    for (int y = 0; y < kTileTexels; ++y) {
        std::uint32_t* row = image.GetRow(y);
        for (int x = 0; x < kTileTexels; ++x) {
            // Only the strongest specks are kept, which halves the size of the pictures' files.
            const double speck = std::abs(fine.At(x, y)) > kFaintestSpeck ? fine.At(x, y) : 0;
            const double percent = surface.mottle * (broad.At(x, y) * 0.65 + middle.At(x, y) * 0.35) +
                                   surface.grain * speck * speck * speck;
            std::uint32_t texel = 0xFF000000;
            for (int shift = 0; shift < 24; shift += 8) {
                const double part = (row[x] >> shift & 0xFF) * (1 + percent / 100);
                // Clamped before the shift, since a value above 255 would spill into the next
                // channel.
                texel |= static_cast<std::uint32_t>(std::clamp(part + 0.5, 0.0, 255.0)) << shift;
            }
            row[x] = texel;
        }
    }
    cairo_surface_mark_dirty(image.GetSurface());
}

bake::Image DrawTile(const Surface& surface, const Scenery& scenery) {
    bake::Image image(kTileTexels, kTileTexels, kMapDensity);
    Brush brush(image, scenery);
    Dice dice(surface.name);
    const Rgba colour = brush.Colour(surface.colour);
    const bool slabs = surface.slab.x > 0;
    brush.Fill(Box::FromCorner(0, 0, kTileSize, kTileSize), Shade(colour, slabs ? kJointShade : 0));
    if (slabs) PaintSlabs(brush, surface, colour, dice);
    // Testing `stripe` here also keeps a step of zero from looping for ever.
    for (double y = 0; surface.stripe > 0 && y < kTileSize; y += 2 * surface.stripe) {
        brush.Fill(Box::FromCorner(0, y, kTileSize, surface.stripe), brush.Colour(surface.stripeColour));
    }
    PaintLitter(brush, surface, dice);
    AddGrain(image, surface, dice);
    return image;
}

}  // namespace

bake::Image SurfaceTiles::Get(const Surface& surface) {
    // Map nodes stay put when others are added, so the reference outlives the lock. The key is an
    // address, so a surface must not move while the cache is in use.
    Entry& entry = [&]() -> Entry& {
        const std::scoped_lock lock(mutex_);
        return entries_[&surface];
    }();
    // Threads that want the same surface wait here, while others can draw different ones. If
    // drawing throws, the next call tries again.
    std::call_once(entry.drawn, [&] { entry.image = DrawTile(surface, scenery_); });

    bake::Image copy(kTileTexels, kTileTexels, kMapDensity);
    for (int y = 0; y < kTileTexels; ++y) std::copy_n(entry.image.GetRow(y), kTileTexels, copy.GetRow(y));
    cairo_surface_mark_dirty(copy.GetSurface());
    return copy;
}

}  // namespace levelgen
