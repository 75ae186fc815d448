#include "framework/graphics/tint_pieces.hpp"

#include <algorithm>
#include <cmath>

#include "framework/graphics/image.hpp"
#include "framework/graphics/sprite_batch.hpp"

namespace framework {
namespace {

/// The height of a row and the step on which the columns are cut, in pixels: multiples of the software
/// renderer's tiles (64) and blocks (4).
constexpr float kRowPixels = 64;
constexpr float kColumnStep = 16;
/// The tint is compared with the blend of a piece's corners at points so far apart.
constexpr float kSamplePixels = 8;
/// Texels read along each side of the picture for its fingerprint.
constexpr int kFingerprintTexels = 16;

struct Levels {
    float r;
    float g;
    float b;
};

Levels ToLevels(Color color) {
    return {static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b)};
}

}  // namespace

bool TintPieces::BlendsClosely(const ScreenTint& tint, Vector2 from, Vector2 across, Vector2 down,
                               float spacing) {
    const Levels topLeft = ToLevels(tint.Sample(from));
    const Levels topRight = ToLevels(tint.Sample(from + across));
    const Levels bottomLeft = ToLevels(tint.Sample(from + down));
    const Levels bottomRight = ToLevels(tint.Sample(from + across + down));
    const auto countSteps = [spacing](Vector2 side) {
        return std::max(1, static_cast<int>(std::ceil(side.Length() / spacing)));
    };
    const int columns = countSteps(across);
    const int rows = countSteps(down);
    for (int row = 0; row <= rows; ++row) {
        const float t = static_cast<float>(row) / static_cast<float>(rows);
        for (int column = 0; column <= columns; ++column) {
            const float s = static_cast<float>(column) / static_cast<float>(columns);
            const auto blend = [s, t](float tl, float tr, float bl, float br) {
                return s + t <= 1 ? tl + (tr - tl) * s + (bl - tl) * t
                                  : br + (bl - br) * (1 - s) + (tr - br) * (1 - t);
            };
            const Levels actual = ToLevels(tint.Sample(from + across * s + down * t));
            if (std::abs(blend(topLeft.r, topRight.r, bottomLeft.r, bottomRight.r) - actual.r) > kMostStray ||
                std::abs(blend(topLeft.g, topRight.g, bottomLeft.g, bottomRight.g) - actual.g) > kMostStray ||
                std::abs(blend(topLeft.b, topRight.b, bottomLeft.b, bottomRight.b) - actual.b) > kMostStray)
                return false;
        }
    }
    return true;
}

void TintPieces::Update(const ScreenTint& tint, Point screen) {
    const Key key = MakeKey(tint, screen);
    if (key == key_ && !rowTops_.empty()) return;
    key_ = key;
    rowTops_.clear();
    columns_.clear();
    rowStarts_.clear();
    const auto height = static_cast<float>(screen.y);
    for (float top = 0; top < height; top += kRowPixels) rowTops_.push_back(top);
    rowTops_.push_back(height);
    for (int row = 0; row < GetRowCount(); ++row) {
        rowStarts_.push_back(columns_.size());
        CutRow(tint, GetRowTop(row), GetRowTop(row + 1), static_cast<float>(screen.x));
    }
    rowStarts_.push_back(columns_.size());
}

std::span<const float> TintPieces::GetColumns(int row) const {
    const std::size_t start = rowStarts_[static_cast<std::size_t>(row)];
    return std::span(columns_).subspan(start, rowStarts_[static_cast<std::size_t>(row) + 1] - start);
}

TintPieces::Key TintPieces::MakeKey(const ScreenTint& tint, Point screen) {
    const Image& image = *tint.picture;
    Key key{.picture = &image,
            .width = image.width,
            .height = image.height,
            .areaTopLeft = tint.areaTopLeft,
            .areaSize = tint.areaSize,
            .screen = screen};
    if (image.pixels.empty()) return key;
    // A picture made again in the same place keeps its address; a few of its texels tell it apart.
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (int row = 0; row < kFingerprintTexels; ++row) {
        for (int column = 0; column < kFingerprintTexels; ++column) {
            const Color texel = image.At(column * (image.width - 1) / (kFingerprintTexels - 1),
                                         row * (image.height - 1) / (kFingerprintTexels - 1));
            for (const std::uint8_t channel : {texel.r, texel.g, texel.b, texel.a})
                hash = (hash ^ channel) * 1099511628211ULL;
        }
    }
    key.fingerprint = hash;
    return key;
}

void TintPieces::CutRow(const ScreenTint& tint, float top, float bottom, float width) {
    columns_.push_back(0);
    for (float left = 0; left < width;) {
        // The widest column that blends closely enough: it doubles while it does, and is then narrowed
        // down between the last that did and the first that did not. The narrowest is taken in any case.
        float good = std::min(left + kColumnStep, width);
        float bad = width + kColumnStep;
        while (good < width) {
            const float trial = std::min(left + 2 * (good - left), width);
            if (!BlendsClosely(tint, {left, top}, {trial - left, 0}, {0, bottom - top}, kSamplePixels)) {
                bad = trial;
                break;
            }
            good = trial;
        }
        while (bad - good > kColumnStep) {
            const float middle = good + std::floor((bad - good) / 2 / kColumnStep) * kColumnStep;
            if (middle <= good) break;
            if (BlendsClosely(tint, {left, top}, {middle - left, 0}, {0, bottom - top}, kSamplePixels)) {
                good = middle;
            } else {
                bad = middle;
            }
        }
        columns_.push_back(good);
        left = good;
    }
}

}  // namespace framework
