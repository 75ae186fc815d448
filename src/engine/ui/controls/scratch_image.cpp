#include "engine/ui/controls/scratch_image.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/texture_cache.hpp"
#include "framework/graphics/texture_2d.hpp"

namespace engine {
namespace {

/// The rest is not worth rubbing for.
constexpr float kCompleteFraction = 0.8f;

/// The texels that the region covers.
Rectangle GetTexelArea(const TextureRegion& region) {
    const Texture2D& texture = *region.GetTexture();
    const auto toTexels = [&texture](int units, int limit) {
        return std::min(static_cast<int>(std::lround(static_cast<float>(units) * texture.GetDensity())),
                        limit);
    };
    return {0, 0, toTexels(region.GetSourceRectangle().width, texture.GetPixelWidth()),
            toTexels(region.GetSourceRectangle().height, texture.GetPixelHeight())};
}

}  // namespace

ScratchImage::ScratchImage(std::string_view regionName, int brushRadius, GraphicsDevice& device,
                           std::string name)
    : ImageElement({}, std::move(name)),
      surface_(TextureCache::CopyRegionToTexture(device, regionName)),
      brushRadius_(brushRadius) {
    if (!surface_) return;
    SetRegion(surface_);
    const Texture2D& texture = *surface_->GetTexture();
    pixels_ = TextureCache::CopyRect(texture.GetData(), texture.GetPixelWidth(), GetTexelArea(*surface_));
    input_ = Pointer.Subscribe([this](UiElement&, PointerRecord& record) { OnScratchPointer(record); });
}

void ScratchImage::Dispose() {
    input_.Reset();
    if (surface_) surface_->Dispose();
    SetRegion(nullptr);
}

void ScratchImage::OnScratchPointer(PointerRecord& record) {
    if (!scratchEnabled_) return;
    if (!record.capturedElement) record.capturedElement = this;
    if (HitTest(record.position)) ClearDisc(ToLocal(record.position));
    if (record.kind != PointerKind::Released) return;

    record.handled = true;
    record.capturedElement = nullptr;
    const float cleared = GetClearedFraction();
    if (cleared > kCompleteFraction) {
        Completed.Raise(*this);
    } else {
        Progress.Raise(*this, cleared);
    }
}

void ScratchImage::ClearDisc(Vector2 centre) {
    Texture2D& texture = *surface_->GetTexture();
    const Rectangle area = GetTexelArea(*surface_);
    const auto toTexel = [&texture](float units) { return static_cast<int>(units * texture.GetDensity()); };
    const int centreX = toTexel(centre.x);
    const int centreY = toTexel(centre.y);
    const int radius = toTexel(static_cast<float>(brushRadius_));

    for (int y = std::max(centreY - radius, 0); y <= std::min(centreY + radius, area.height - 1); ++y) {
        for (int x = std::max(centreX - radius, 0); x <= std::min(centreX + radius, area.width - 1); ++x) {
            const int dx = x - centreX;
            const int dy = y - centreY;
            if (dx * dx + dy * dy <= radius * radius) pixels_[y * area.width + x] = Color::Transparent;
        }
    }
    texture.SetData(area, pixels_);
}

float ScratchImage::GetClearedFraction() const {
    return static_cast<float>(std::ranges::count(pixels_, Color::Transparent)) /
           static_cast<float>(pixels_.size());
}

}  // namespace engine
