#include "framework/graphics/sprite_batch.hpp"

#include <cmath>
#include <span>
#include <stdexcept>
#include <utility>

#include "framework/graphics/basic_effect.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/sprite_font.hpp"
#include "framework/graphics/texture_2d.hpp"

namespace framework {
namespace {

/// In floats, since a tiling source can be so wide that its far edge overflows an int.
struct Area {
    Vector2 location;
    Vector2 size;
};

Area GetSourceArea(const Texture2D& texture, const std::optional<Rectangle>& source) {
    const Rectangle area = source.value_or(texture.GetBounds());
    return {area.GetLocation().ToVector2(), area.GetSize().ToVector2()};
}

}  // namespace

void SpriteBatch::Begin(const BlendState* blend, SamplerState sampler, const BasicEffect* effect) {
    if (open_) throw std::logic_error("SpriteBatch::Begin was called twice without End");
    open_ = true;
    blend_ = blend ? blend : &BlendState::AlphaBlend;
    sampler_ = sampler;
    effect_ = effect;
    corners_.clear();
    runs_.clear();
}

void SpriteBatch::End() {
    if (!open_) throw std::logic_error("SpriteBatch::End was called without Begin");
    open_ = false;

    const Rectangle viewport = device_.GetViewport();
    GraphicsDevice::DrawState state{
        .transform = effect_ ? effect_->GetWorldViewProjection()
                             : BasicEffect::CreatePixelProjection(viewport.width, viewport.height),
        .vertexColors = !effect_ || effect_->IsVertexColorEnabled(),
        .blend = blend_,
        .sampler = sampler_,
    };
    const bool textured = !effect_ || effect_->IsTextureEnabled();
    std::span<const VertexPositionColorTexture> rest = corners_;
    for (const Run& run : runs_) {
        state.texture = textured ? run.texture : nullptr;
        device_.DrawQuads(state, rest.first(run.cornerCount));
        rest = rest.subspan(run.cornerCount);
    }
}

void SpriteBatch::Draw(const Texture2D& texture, Vector2 position, const std::optional<Rectangle>& source,
                       Color tint, float rotation, Vector2 origin, Vector2 scale, SpriteEffects effects) {
    if (!open_) throw std::logic_error("SpriteBatch::Draw was called without Begin");
    const Area area = GetSourceArea(texture, source);

    const Vector2 uvPerUnit =
        Vector2(texture.GetDensity()) / Vector2(texture.GetPixelWidth(), texture.GetPixelHeight());
    Vector2 uvFrom = area.location * uvPerUnit;
    Vector2 uvTo = (area.location + area.size) * uvPerUnit;
    if (HasFlag(effects, SpriteEffects::FlipHorizontally)) std::swap(uvFrom.x, uvTo.x);
    if (HasFlag(effects, SpriteEffects::FlipVertically)) std::swap(uvFrom.y, uvTo.y);

    const Vector2 direction =
        rotation == 0 ? Vector2::UnitX : Vector2(std::cos(rotation), std::sin(rotation));
    const Vector2 across = direction * scale.x;
    const Vector2 down = Vector2(-direction.y, direction.x) * scale.y;
    const auto addCorner = [&](float x, float y, Vector2 uv) {
        corners_.push_back(
            {Vector3(position + across * (x - origin.x) + down * (y - origin.y), 0), tint, uv});
    };
    const std::size_t cornersBefore = corners_.size();
    addCorner(0, 0, uvFrom);
    addCorner(area.size.x, 0, {uvTo.x, uvFrom.y});
    addCorner(0, area.size.y, {uvFrom.x, uvTo.y});
    addCorner(area.size.x, area.size.y, uvTo);

    if (runs_.empty() || runs_.back().texture != &texture) runs_.push_back({&texture, 0});
    runs_.back().cornerCount += corners_.size() - cornersBefore;
}

void SpriteBatch::Draw(const Texture2D& texture, const Rectangle& destination,
                       const std::optional<Rectangle>& source, Color tint, float rotation, Vector2 origin,
                       SpriteEffects effects) {
    const Vector2 sourceSize = GetSourceArea(texture, source).size;
    if (sourceSize.x == 0 || sourceSize.y == 0) return;
    Draw(texture, destination.GetLocation().ToVector2(), source, tint, rotation, origin,
         destination.GetSize().ToVector2() / sourceSize, effects);
}

void SpriteBatch::DrawString(const SpriteFont& font, std::string_view text, Vector2 position, Color tint,
                             float scale) {
    font.ForEachGlyph(text, [&](const Rectangle& glyph, Point offset) {
        Draw(font.GetTexture(), position + offset.ToVector2() * scale, glyph, tint, 0, {}, Vector2(scale));
    });
}

}  // namespace framework
