#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/math/point.hpp"
#include "framework/math/vector2.hpp"

namespace framework {

struct Image;
struct ScreenTint;

/// Where upright sprites under a screen tint are cut into pieces, in back-buffer pixels. Each piece takes the
/// tint at its corners and blends it across, so the pieces must be small where the tint bends and may be long
/// where it runs straight: the screen is cut into rows of a fixed height, and each row into columns as wide
/// as the tint allows. The lines lie on whole pixels that are multiples of the software renderer's blocks, so
/// that no block is shaded twice along them, and they stay put while the sprites scroll beneath.
///
/// Only the cuts come from here; the colours are taken from the tint whenever a piece is made. The cuts are
/// found again when the tint's picture, its area or the screen changes.
class TintPieces {
public:
    /// How many levels of a channel the tint may stray from the blend of its corners across a piece: about as
    /// far as pieces of 64 pixels let it stray where it bends the most.
    static constexpr float kMostStray = 3;

    /// Whether the tint over the parallelogram of back-buffer pixels, looked at so many pixels apart, stays
    /// near the blend of the tint at its corners, as the two triangles of a quad blend it: they meet on the
    /// diagonal from the end of `across` to the end of `down`.
    static bool BlendsClosely(const ScreenTint& tint, Vector2 from, Vector2 across, Vector2 down,
                              float spacing);

    /// Finds the cuts for that tint over a screen of that size, unless they are known.
    void Update(const ScreenTint& tint, Point screen);

    int GetRowCount() const { return static_cast<int>(rowTops_.size()) - 1; }
    /// The top of a row; that of the row after the last is the screen's bottom.
    float GetRowTop(int row) const { return rowTops_[static_cast<std::size_t>(row)]; }
    /// The columns of a row, from the screen's left edge to its right edge.
    std::span<const float> GetColumns(int row) const;

private:
    /// What the cuts were found for.
    struct Key {
        const Image* picture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t fingerprint = 0;
        Vector2 areaTopLeft;
        Vector2 areaSize;
        Point screen;
        bool operator==(const Key&) const = default;
    };

    static Key MakeKey(const ScreenTint& tint, Point screen);
    /// Cuts the row from top to bottom into columns, at the end of `columns_`.
    void CutRow(const ScreenTint& tint, float top, float bottom, float width);

    Key key_;
    std::vector<float> rowTops_;
    /// The columns of every row, one row after the other, and where each row's begin.
    std::vector<float> columns_;
    std::vector<std::size_t> rowStarts_;
};

}  // namespace framework
