/*
 * Puts a nine-patch sprite behind a toggle button and tints it by the pressed state. Both
 * constructors create the sprite, so the other methods use it without a null check. The region is
 * kept in the sprite alone, and Layout aligns the sprite by its own size, not by that of the
 * button.
 */
#include "engine/ui/controls/nine_patch_button.hpp"

#include <utility>

#include "engine/scene/nodes/nine_patch_sprite.hpp"

namespace engine {

NinePatchButton::NinePatchButton() {
    CreateBackground(nullptr, 0, 0, 0);
}

NinePatchButton::NinePatchButton(std::string_view regionName, Color normalColor, Color pressedColor,
                                 float width, float height, int border, std::string name)
    : ToggleButton(std::move(name)), normalColor_(normalColor), pressedColor_(pressedColor) {
    // The background has to exist before SetSize, which leads to Layout and so to the sprite.
    CreateBackground(FindRegion(regionName), width, height, border);
    SetSize(width, height);
}

void NinePatchButton::CreateBackground(TextureRegionPtr region, float width, float height, int border) {
    background_ = AddNode<NinePatchSprite>(std::move(region), width, height, border);
    background_->SetColor(normalColor_);
}

void NinePatchButton::SetRegion(TextureRegionPtr region) {
    // Tested before the move below, which leaves the pointer empty.
    background_->SetVisible(region != nullptr);
    background_->SetRegion(std::move(region));
    Layout();
}

TextureRegionPtr NinePatchButton::GetRegion() const {
    return background_->GetRegion();
}

void NinePatchButton::SetNormalColor(Color color) {
    normalColor_ = color;
    // The qualified call refreshes the tint alone, without running what a subclass adds to
    // UpdateVisuals.
    NinePatchButton::UpdateVisuals();
}

void NinePatchButton::SetPressedColor(Color color) {
    pressedColor_ = color;
    NinePatchButton::UpdateVisuals();
}

void NinePatchButton::UpdateVisuals() {
    background_->SetColor(GetState() == ControlState::Pressed ? pressedColor_ : normalColor_);
}

void NinePatchButton::Layout() {
    // The button cannot get smaller than its background: with a sprite of 120 by 40, a size of 100
    // by 60 becomes 120 by 60. Without a region any size is kept.
    if (GetRegion()) PlaceContent(*background_, background_->GetSize());
}

void NinePatchButton::OnOpacityChanged() {
    ToggleButton::OnOpacityChanged();
    background_->SetAlpha(GetEffectiveOpacity());
}

UiElementPtr NinePatchButton::CreateInstance() const {
    return std::make_shared<NinePatchButton>();
}

void NinePatchButton::CopyTo(UiElement& target) const {
    ToggleButton::CopyTo(target);
    auto* button = dynamic_cast<NinePatchButton*>(&target);
    if (!button) return;
    button->SetChecked(IsChecked());
    // Size and border come before SetRegion, whose Layout measures the sprite and may enlarge the
    // button to hold it.
    button->background_->SetSize(GetWidth(), GetHeight());
    button->background_->SetBorder(background_->GetBorder());
    button->SetRegion(GetRegion());
    button->SetNormalColor(normalColor_);
    button->SetPressedColor(pressedColor_);
}

}  // namespace engine
