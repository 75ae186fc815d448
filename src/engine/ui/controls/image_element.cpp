/*
 * Shows a region in a sprite and keeps the element's size and the sprite's scale in step with it.
 * While the size is free it follows the region; once fixed, ScaleToFit fits the picture into it
 * instead. Colour, opacity and the disabled tint are passed on to the sprite.
 */
#include "engine/ui/controls/image_element.hpp"

#include <algorithm>
#include <utility>

#include "engine/scene/nodes/sprite_node.hpp"

namespace engine {

ImageElement::ImageElement(std::string_view regionName, std::string name)
    : UiElement(std::move(name)), sprite_(AddNode<SpriteNode>()) {
    if (!regionName.empty()) SetRegionByName(regionName);
}

void ImageElement::SetRegion(TextureRegionPtr region) {
    // Whether a region was there must be known before it is replaced. After a null region the next
    // one counts as the first, so it leaves a size other than zero alone.
    const bool hadRegion = std::exchange(region_, std::move(region)) != nullptr;
    sprite_->SetRegion(region_);
    sprite_->SetVisible(region_ != nullptr);
    if (!region_) return;

    if (GetSize() == Vector2::Zero || (hadRegion && !fixedSize_)) {
        SetSize(region_->GetUntrimmedSize());
    } else if (fixedSize_) {
        ScaleToFit();
    }
}

void ImageElement::FitToSize(float width, float height) {
    fixedSize_ = true;
    SetSize(width, height);
    ScaleToFit();
}

void ImageElement::ScaleToFit() {
    // The ratios below divide by these sizes.
    if (!region_ || region_->GetUntrimmedWidth() <= 0 || region_->GetUntrimmedHeight() <= 0) return;
    const Vector2 ratios = GetSize() / region_->GetUntrimmedSize();
    // The smaller ratio keeps the whole picture inside without distorting it: 200 by 200 in a box
    // of 100 by 50 gives 0.5 and 0.25, so it is drawn at 50 by 50.
    sprite_->SetUniformScale(std::min(ratios.x, ratios.y));
}

void ImageElement::SetFixedSize(bool fixed) {
    if (!fixed || fixedSize_) return;
    fixedSize_ = true;
    // The size comes from the picture as drawn: a region of 80 by 40 at scale 0.5 fixes 40 by 20.
    if (region_) FitToSize(region_->GetUntrimmedSize() * sprite_->GetScaleX());
}

void ImageElement::OnOpacityChanged() {
    UiElement::OnOpacityChanged();
    sprite_->SetAlpha(GetEffectiveOpacity());
}

void ImageElement::OnColorChanged() {
    sprite_->SetColor(GetColor());
}

void ImageElement::OnEnabledChanged() {
    sprite_->SetColor(IsEnabled() ? GetColor() : disabledColor_);
}

UiElementPtr ImageElement::CreateInstance() const {
    return std::make_shared<ImageElement>();
}

void ImageElement::CopyTo(UiElement& target) const {
    auto* image = dynamic_cast<ImageElement*>(&target);
    // Set ahead of the base copy, so that the tint is already right if that copy disables the
    // target.
    if (image) image->disabledColor_ = disabledColor_;
    UiElement::CopyTo(target);
    // Comes after the base copy, so that a size copied to a target without a region is kept.
    if (image) image->SetRegion(region_);
}

}  // namespace engine
