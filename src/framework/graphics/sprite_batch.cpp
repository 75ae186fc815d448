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

Area GetSourceArea(const Texture2D& texture, const std::optional<Rectangle>& source) {
    const Rectangle area = source.value_or(texture.GetBounds());
    return {area.GetLocation().ToVector2(), area.GetSize().ToVector2()};
}

/// A premultiplied colour times a multiplier, its alpha unchanged.
Color Multiply(Color color, Color by) {
    const auto channel = [](std::uint8_t value, std::uint8_t factor) {
        return static_cast<int>((value * factor + Color::White.a / 2) / Color::White.a);
    };
    return {channel(color.r, by.r), channel(color.g, by.g), channel(color.b, by.b), color.a};
}

}  // namespace

Color ScreenTint::Sample(Vector2 pixel) const {
    const Image& image = *picture;
    // Texel centres lie half a texel inside the picture's edges, and it is clamped beyond them.
    const Vector2 at = (pixel - areaTopLeft) / areaSize * Vector2(image.width, image.height) - Vector2(0.5f);
    struct Split {
        int low;
        int high;
        float fraction;
    };
    const auto split = [](float value, int size) {
        const float clamped = std::clamp(value, 0.0f, static_cast<float>(size - 1));
        const int low = std::min(static_cast<int>(clamped), size - 1);
        return Split{low, std::min(low + 1, size - 1), clamped - static_cast<float>(low)};
    };
    const Split column = split(at.x, image.width);
    const Split row = split(at.y, image.height);
    const Color topLeft = image.At(column.low, row.low);
    const Color topRight = image.At(column.high, row.low);
    const Color bottomLeft = image.At(column.low, row.high);
    const Color bottomRight = image.At(column.high, row.high);
    const auto mix = [&column, &row](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        const float top = std::lerp(static_cast<float>(a), static_cast<float>(b), column.fraction);
        const float bottom = std::lerp(static_cast<float>(c), static_cast<float>(d), column.fraction);
        return static_cast<int>(std::lround(std::lerp(top, bottom, row.fraction)));
    };
    return {mix(topLeft.r, topRight.r, bottomLeft.r, bottomRight.r),
            mix(topLeft.g, topRight.g, bottomLeft.g, bottomRight.g),
            mix(topLeft.b, topRight.b, bottomLeft.b, bottomRight.b), Color::White.a};
}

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
    UpdateTintTransform();
    corners_.clear();
    quadRuns_.clear();
    quadBoxes_.clear();
    previousInRun_.clear();
    runs_.clear();
    reordered_ = false;
}

void SpriteBatch::SetScreenTint(const ScreenTint* tint) {
    screenTint_ = tint;
    if (open_) UpdateTintTransform();
}

void SpriteBatch::UpdateTintTransform() {
    if (!screenTint_) return;
    const Rectangle viewport = device_.GetViewport();
    const Vector2 half(static_cast<float>(viewport.width) / 2, static_cast<float>(viewport.height) / 2);
    const Matrix transform = effect_ ? effect_->GetWorldViewProjection()
                                     : BasicEffect::CreatePixelProjection(viewport.width, viewport.height);
    // Normalised device coordinates go up, pixels down.
    toPixels_ = Matrix::CreateTranslation(half) * Matrix::CreateScale(half.x, -half.y) *
                device_.GetClipCorrection() * transform;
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
    const auto corner = [&](float x, float y, Vector2 uv) {
        return Corner{position + across * (x - origin.x) + down * (y - origin.y), uv, tint};
    };
    const Corner corners[kCornersPerQuad] = {
        corner(0, 0, uvFrom),
        corner(area.size.x, 0, {uvTo.x, uvFrom.y}),
        corner(0, area.size.y, {uvFrom.x, uvTo.y}),
        corner(area.size.x, area.size.y, uvTo),
    };
    if (!screenTint_) {
        AddQuad(texture, corners);
        return;
    }
    switch (GetMultiplierFold(*blend_)) {
        case MultiplierFold::Source: AddTintedQuad(texture, corners); break;
        case MultiplierFold::Destination: AddQuad(texture, corners); break;
        case MultiplierFold::None: throw std::logic_error("a screen tint cannot go into this blend");
    }
}

void SpriteBatch::AddTintedQuad(const Texture2D& texture, const Corner (&corners)[kCornersPerQuad]) {
    const Vector2 from = toPixels_.Transform(corners[0].position);
    const Vector2 across = toPixels_.Transform(corners[1].position) - from;
    const Vector2 down = toPixels_.Transform(corners[2].position) - from;
    const auto countPieces = [](float pixels) {
        return std::clamp(static_cast<int>(std::ceil(pixels / kTintPiecePixels)), 1, kMostTintPieces);
    };
    const int columns = countPieces(across.Length());
    const int rows = countPieces(down.Length());
    const Rectangle viewport = device_.GetViewport();
    // A sprite is a parallelogram, so a point at a share of each side is a sum of the sides' shares.
    const auto at = [&](int column, int row) {
        const float s = static_cast<float>(column) / static_cast<float>(columns);
        const float t = static_cast<float>(row) / static_cast<float>(rows);
        const Vector2 pixel = from + across * s + down * t;
        return Corner{
            corners[0].position + (corners[1].position - corners[0].position) * s +
                (corners[2].position - corners[0].position) * t,
            corners[0].uv + (corners[1].uv - corners[0].uv) * s + (corners[2].uv - corners[0].uv) * t,
            Multiply(corners[0].color, screenTint_->Sample(pixel)),
        };
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Vector2 a = from + across * (static_cast<float>(column) / static_cast<float>(columns)) +
                              down * (static_cast<float>(row) / static_cast<float>(rows));
            const Vector2 b = a + across / static_cast<float>(columns) + down / static_cast<float>(rows);
            const Vector2 c = a + across / static_cast<float>(columns);
            const Vector2 d = a + down / static_cast<float>(rows);
            const Vector2 low = Vector2::Min(Vector2::Min(a, b), Vector2::Min(c, d));
            const Vector2 high = Vector2::Max(Vector2::Max(a, b), Vector2::Max(c, d));
            // A piece off the screen shows nothing.
            if (high.x < 0 || high.y < 0 || low.x > static_cast<float>(viewport.width) ||
                low.y > static_cast<float>(viewport.height))
                continue;
            AddQuad(texture,
                    {at(column, row), at(column + 1, row), at(column, row + 1), at(column + 1, row + 1)});
        }
    }
}

void SpriteBatch::AddQuad(const Texture2D& texture, const Corner (&corners)[kCornersPerQuad]) {
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const Corner& corner : corners) {
        low = Vector2::Min(low, corner.position);
        high = Vector2::Max(high, corner.position);
        corners_.push_back({Vector3(corner.position, 0), corner.color, corner.uv});
    }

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
