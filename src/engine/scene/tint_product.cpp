/*
 * Bakes a run of multiplying sprites into one picture and draws that in their place. `Draw` and
 * `GetPixels` both go through `Update`, which compares the sprites' textures, source rectangles
 * and tints with those of the last bake and calls `Bake` only when something differs or the
 * picture is gone. `Draw` takes area and blend state from the first sprite, so the span must not
 * be empty.
 */
#include "engine/scene/tint_product.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/nodes/screen_sprite_node.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/render_target_2d.hpp"
#include "framework/graphics/sprite_batch.hpp"

namespace engine {
namespace {

/// Multiplies all four channels, so that a picture that starts white and opaque becomes the product.
constexpr BlendState kProduct{Blend::DestinationColor, Blend::Zero};
/// Screen areas are the same when they differ by less, in pixels.
constexpr float kSameArea = 0.01f;

bool IsSameArea(const RectangleF& a, const RectangleF& b) {
    return std::abs(a.left - b.left) < kSameArea && std::abs(a.top - b.top) < kSameArea &&
           std::abs(a.right - b.right) < kSameArea && std::abs(a.bottom - b.bottom) < kSameArea;
}

}  // namespace

TintProduct::TintProduct() = default;
TintProduct::~TintProduct() = default;

// Each candidate is measured against the first sprite and not its neighbour, so small offsets
// cannot add up along a run.
bool TintProduct::CanJoin(const ScreenSpriteNode& first, const ScreenSpriteNode& next) {
    return first.MultipliesScreen() && next.GetBlendState() == first.GetBlendState() &&
           next.MultipliesScreen() && IsSameArea(first.GetScreenArea(), next.GetScreenArea());
}

void TintProduct::Draw(std::span<const ScreenSpriteNode* const> sprites, GraphicsDevice& device,
                       SpriteBatch& batch) {
    Update(sprites, device, batch);
    const RectangleF area = sprites.front()->GetScreenArea();
    // An area 800 wide over a picture whose `GetWidth()` is 400 gives a horizontal scale of 2.
    const Vector2 scale = area.GetSize() / Vector2(picture_->GetWidth(), picture_->GetHeight());
    batch.Begin(sprites.front()->GetBlendState());
    batch.Draw(*picture_, area.GetTopLeft(), std::nullopt, Color::White, 0, {}, scale);
    batch.End();
}

// The reference is to `pixels_`, which a later call overwrites after a new bake and `Clear`
// empties.
const Image& TintProduct::GetPixels(std::span<const ScreenSpriteNode* const> sprites, GraphicsDevice& device,
                                    SpriteBatch& batch) {
    Update(sprites, device, batch);
    if (!hasPixels_) {
        pixels_.width = picture_->GetPixelWidth();
        pixels_.height = picture_->GetPixelHeight();
        pixels_.pixels = picture_->GetData();
        hasPixels_ = true;
    }
    return pixels_;
}

void TintProduct::Update(std::span<const ScreenSpriteNode* const> sprites, GraphicsDevice& device,
                         SpriteBatch& batch) {
    wanted_.clear();
    for (const ScreenSpriteNode* sprite : sprites) {
        wanted_.push_back(
            {sprite->GetTexture(), sprite->GetRegion()->GetSourceRectangle(), sprite->GetTint()});
    }
    // The vectors compare in order and textures by address, so swapping two different sprites also
    // leads to a new bake.
    if (wanted_ != parts_ || !picture_ || picture_->IsDisposed()) Bake(sprites, device, batch);
}

void TintProduct::Bake(std::span<const ScreenSpriteNode* const> sprites, GraphicsDevice& device,
                       SpriteBatch& batch) {
    // As sharp as the sharpest of the pictures.
    Point size;
    for (const ScreenSpriteNode* sprite : sprites) {
        const Texture2D& texture = *sprite->GetTexture();
        const Rectangle& source = sprite->GetRegion()->GetSourceRectangle();
        // A source 100 wide at density 2 needs 200 texels and one 300 wide at density 1 needs 300,
        // so the width becomes 300. The height is chosen separately and may come from another
        // sprite.
        size.x = std::max(size.x, static_cast<int>(std::lround(source.width * texture.GetDensity())));
        size.y = std::max(size.y, static_cast<int>(std::lround(source.height * texture.GetDensity())));
    }
    if (!picture_ || picture_->IsDisposed() || picture_->GetPixelWidth() != size.x ||
        picture_->GetPixelHeight() != size.y) {
        picture_ = std::make_unique<RenderTarget2D>(device, size.x, size.y);
    }

    device.SetRenderTarget(picture_.get());
    // White is 1 in every channel, the neutral start of a product: tints of 0.5 and 0.5 over white
    // texels leave 0.25.
    device.Clear(Color::White);
    batch.Begin(&kProduct);
    for (const ScreenSpriteNode* sprite : sprites) {
        batch.Draw(*sprite->GetTexture(), Rectangle{0, 0, size.x, size.y},
                   sprite->GetRegion()->GetSourceRectangle(), sprite->GetTint());
    }
    batch.End();
    // Returns to the back buffer, where `Draw` puts the finished picture next.
    device.SetRenderTarget(nullptr);
    parts_ = wanted_;
    // Texels read back earlier belong to the previous picture.
    hasPixels_ = false;
}

void TintProduct::Clear() {
    picture_.reset();
    parts_.clear();
    pixels_ = {};
    hasPixels_ = false;
}

}  // namespace engine
