#include "framework/graphics/sprite_batch.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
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

constexpr std::size_t kCornersPerQuad = 4;

Area GetSourceArea(const Texture2D& texture, const std::optional<Rectangle>& source) {
    const Rectangle area = source.value_or(texture.GetBounds());
    return {area.GetLocation().ToVector2(), area.GetSize().ToVector2()};
}

}  // namespace

Color SpriteBatch::ScaleColor(Color color, float scale) {
    const auto channel = [scale](std::uint8_t value) { return static_cast<int>(std::lround(value * scale)); };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

void SpriteBatch::Begin(const BlendState* blend, SamplerState sampler, const BasicEffect* effect) {
    if (open_) throw std::logic_error("SpriteBatch::Begin was called twice without End");
    open_ = true;
    blend_ = blend ? blend : &BlendState::AlphaBlend;
    sampler_ = sampler;
    effect_ = effect;
    corners_.clear();
    quadRuns_.clear();
    quadBoxes_.clear();
    previousInRun_.clear();
    runs_.clear();
    reordered_ = false;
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
    std::span<const VertexPositionColorTexture> rest = GetCornersByRun();
    for (const Run& run : runs_) {
        const auto corners = rest.first(run.quadCount * kCornersPerQuad);
        rest = rest.subspan(corners.size());
        if (textured && run.texture->IsDisposed()) continue;
        // The white pixel changes no colour, and sampling it costs as much as any texture.
        state.texture = textured && !run.texture->IsWhitePixel() ? run.texture : nullptr;
        device_.DrawQuads(state, corners);
    }
}

std::size_t SpriteBatch::ChooseRun(const Texture2D& texture, const Box& box) {
    const std::size_t oldest = runs_.size() > kRunsToLookBack ? runs_.size() - kRunsToLookBack : 0;
    for (std::size_t index = runs_.size(); index > oldest; --index) {
        const Run& run = runs_[index - 1];
        if (run.texture == &texture) return index - 1;
        if (OverlapsAnyOf(run, box)) break;
    }
    runs_.push_back({&texture, 0, box, kNoQuad});
    return runs_.size() - 1;
}

bool SpriteBatch::OverlapsAnyOf(const Run& run, const Box& box) const {
    if (!run.box.Overlaps(box)) return false;
    if (run.quadCount > kQuadsToCheck) return true;  // not worth the time
    for (std::uint32_t quad = run.lastQuad; quad != kNoQuad; quad = previousInRun_[quad]) {
        if (quadBoxes_[quad].Overlaps(box)) return true;
    }
    return false;
}

std::span<const VertexPositionColorTexture> SpriteBatch::GetCornersByRun() {
    if (!reordered_) return corners_;
    runStarts_.clear();
    std::size_t start = 0;
    for (const Run& run : runs_) {
        runStarts_.push_back(start);
        start += run.quadCount * kCornersPerQuad;
    }
    sortedCorners_.resize(corners_.size());
    for (std::size_t quad = 0; quad < quadRuns_.size(); ++quad) {
        std::size_t& next = runStarts_[quadRuns_[quad]];
        std::copy_n(corners_.begin() + static_cast<std::ptrdiff_t>(quad * kCornersPerQuad), kCornersPerQuad,
                    sortedCorners_.begin() + static_cast<std::ptrdiff_t>(next));
        next += kCornersPerQuad;
    }
    return sortedCorners_;
}

void SpriteBatch::Draw(const Texture2D& texture, Vector2 position, const std::optional<Rectangle>& source,
                       Color tint, float rotation, Vector2 origin, Vector2 scale, SpriteEffects effects) {
    if (!open_) throw std::logic_error("SpriteBatch::Draw was called without Begin");
    if (colorScale_ != 1) tint = ScaleColor(tint, colorScale_);
    if (tint == Color::Transparent && blend_ == &BlendState::AlphaBlend) return;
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
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    const auto addCorner = [&](float x, float y, Vector2 uv) {
        const Vector2 corner = position + across * (x - origin.x) + down * (y - origin.y);
        low = Vector2::Min(low, corner);
        high = Vector2::Max(high, corner);
        corners_.push_back({Vector3(corner, 0), tint, uv});
    };
    addCorner(0, 0, uvFrom);
    addCorner(area.size.x, 0, {uvTo.x, uvFrom.y});
    addCorner(0, area.size.y, {uvFrom.x, uvTo.y});
    addCorner(area.size.x, area.size.y, uvTo);

    const Box box{low, high};
    const std::size_t run = ChooseRun(texture, box);
    Run& joined = runs_[run];
    joined.box = {Vector2::Min(joined.box.low, low), Vector2::Max(joined.box.high, high)};
    ++joined.quadCount;
    reordered_ = reordered_ || run + 1 != runs_.size();
    previousInRun_.push_back(joined.lastQuad);
    joined.lastQuad = static_cast<std::uint32_t>(quadRuns_.size());
    quadRuns_.push_back(static_cast<std::uint32_t>(run));
    quadBoxes_.push_back(box);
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
