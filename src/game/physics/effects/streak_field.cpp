/*
 * Turns a list of streaks into coloured, textured triangles and draws them in one call. Callers
 * change the streaks in place through GetStreaks; each Draw rebuilds all corners from them, so no
 * change has to be announced. FillTriangles works in the field's own coordinates, and Draw applies
 * the world matrix through the effect.
 */
#include "game/physics/effects/streak_field.hpp"

#include <cmath>
#include <span>

#include "engine/scene/draw_context.hpp"
#include "framework/graphics/basic_effect.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/texture_2d.hpp"

namespace game {

StreakField::StreakField(TextureRegionPtr region, std::size_t count)
    : DisplayNode(RectangleF::Infinite), region_(std::move(region)), streaks_(count) {
    SetDrawable(true);
    SetOwnsBatch(true);
    // Three corners per streak, so that refilling the list each frame does not allocate while the
    // count stays the same.
    corners_.reserve(count * 3);
}

void StreakField::FillTriangles(std::vector<VertexPositionColorTexture>& corners) const {
    // Cleared before the check, so that a missing region or texture leaves an empty list and not
    // the old corners.
    corners.clear();
    if (!region_ || !region_->GetTexture()) return;
    const Texture2D& texture = *region_->GetTexture();
    const Rectangle& source = region_->GetSourceRectangle();
    // As a sprite batch maps units to texels.
    const Vector2 uvPerUnit =
        Vector2(texture.GetDensity()) /
        Vector2(static_cast<float>(texture.GetPixelWidth()), static_cast<float>(texture.GetPixelHeight()));
    const Vector2 topLeft = source.GetLocation().ToVector2() * uvPerUnit;
    const Vector2 bottomRight = (source.GetLocation().ToVector2() + source.GetSize().ToVector2()) * uvPerUnit;
    // The triangle's tip samples the middle of the picture's top edge.
    const Vector2 pointTexel((topLeft.x + bottomRight.x) / 2, topLeft.y);

    // Where the picture lies around the anchor at its bottom centre, trim included.
    const Vector2 untrimmed = region_->GetUntrimmedSize();
    const Vector2 trim = -region_->GetDrawOffset(false, false);
    // With an untrimmed size of 10 by 40, a trim of (2, 5) and a source of 6 by 30, left is -3,
    // right 3, top -35 and bottom -5.
    const float left = trim.x - untrimmed.x / 2;
    const float right = left + static_cast<float>(source.width);
    const float top = trim.y - untrimmed.y;
    const float bottom = top + static_cast<float>(source.height);

    for (const Streak& streak : streaks_) {
        // Skipped streaks add no corners, so a triangle's index need not match its streak's.
        if (streak.alpha <= 0) continue;
        const float cos = std::cos(streak.rotation);
        const float sin = std::sin(streak.rotation);
        const auto place = [&](float x, float y) {
            // Stretched before turning, so that it acts along the streak. The anchor is at y = 0
            // and stays put: a tip at (0, -10) with stretch 2 goes to (0, -20), and a quarter turn
            // then takes it to (20, 0).
            y *= streak.stretch;
            return Vector2(streak.position.x + x * cos - y * sin, streak.position.y + x * sin + y * cos);
        };
        const Color tint = Color::White * streak.alpha;
        const auto corner = [&](Vector2 at, Vector2 texel) {
            VertexPositionColorTexture vertex;
            vertex.position = {at.x, at.y, 0};
            vertex.color = tint;
            vertex.textureCoordinate = texel;
            return vertex;
        };
        corners.push_back(corner(place((left + right) / 2, top), pointTexel));
        corners.push_back(corner(place(left, bottom), {topLeft.x, bottomRight.y}));
        corners.push_back(corner(place(right, bottom), bottomRight));
    }
}

void StreakField::Draw(DrawContext& context) {
    FillTriangles(corners_);
    // Corners exist only if the region and its texture do, so region_ can be used below without
    // another check.
    if (corners_.empty()) return;
    // An effect is only a few values, so a copy of the view's serves.
    BasicEffect effect = *context.effect;
    effect.SetWorld(GetWorldMatrix());
    effect.SetTexture(region_->GetTexture());
    effect.SetTextureEnabled(true);
    effect.SetVertexColorEnabled(true);
    effect.Apply();
    // The count is in triangles, not corners: 12 corners make 4.
    context.graphicsDevice->DrawUserPrimitives(PrimitiveType::TriangleList, corners_,
                                               static_cast<int>(corners_.size() / 3));
}

}  // namespace game
