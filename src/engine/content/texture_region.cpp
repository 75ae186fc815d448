/*
 * Holds the constructors, which all end in the one with trim and full size, and the parts of a
 * region that need the complete texture type or a calculation.
 */
#include "engine/content/texture_region.hpp"

#include <algorithm>
#include <utility>

#include "framework/graphics/texture_2d.hpp"

namespace engine {

// The pointer is copied, not moved, because the same argument list also reads the bounds through
// it. It must not be null.
TextureRegion::TextureRegion(std::shared_ptr<Texture2D> texture)
    : TextureRegion(texture, texture->GetBounds()) {}

TextureRegion::TextureRegion(std::shared_ptr<Texture2D> texture, const Rectangle& source)
    : TextureRegion(std::move(texture), source, {}, source.GetSize()) {}

TextureRegion::TextureRegion(std::shared_ptr<Texture2D> texture, const Rectangle& source, Point trim,
                             Point untrimmedSize)
    : texture_(std::move(texture)), source_(source), trim_(trim), untrimmedSize_(untrimmedSize) {}

// Intersects edge by edge: a source from 10 to 20 and an area from 5 to 15 leave 10 to 15. Without
// overlap the result is the empty rectangle.
void TextureRegion::SetOpaqueArea(const Rectangle& area) {
    const int left = std::max(area.GetLeft(), source_.GetLeft());
    const int top = std::max(area.GetTop(), source_.GetTop());
    const int right = std::min(area.GetRight(), source_.GetRight());
    const int bottom = std::min(area.GetBottom(), source_.GetBottom());
    opaqueArea_ =
        right > left && bottom > top ? Rectangle{left, top, right - left, bottom - top} : Rectangle{};
}

void TextureRegion::Dispose() {
    if (ownsTexture_ && texture_) texture_->Dispose();
}

}  // namespace engine
