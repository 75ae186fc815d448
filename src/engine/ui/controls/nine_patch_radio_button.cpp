#include "engine/ui/controls/nine_patch_radio_button.hpp"

#include <utility>

#include "engine/scene/nodes/nine_patch_sprite.hpp"

namespace engine {

NinePatchRadioButton::NinePatchRadioButton() {
    CreateOverlay();
}

NinePatchRadioButton::NinePatchRadioButton(std::string_view regionName, Color normalColor, Color pressedColor,
                                           Color overlayColor, float width, float height, int border,
                                           std::string name)
    : NinePatchButton(regionName, normalColor, pressedColor, width, height, border, std::move(name)) {
    CreateOverlay();
    overlay_->SetColor(overlayColor);
}

void NinePatchRadioButton::CreateOverlay() {
    overlay_ = GetBackground().Add<NinePatchSprite>();
    overlay_->Attach(GetLifeToken());
    overlay_->SetDepth(kControlOverlayDepth);
    overlay_->SetVisible(false);
    MatchOverlayToBackground();
}

void NinePatchRadioButton::MatchOverlayToBackground() {
    const NinePatchSprite& background = GetBackground();
    overlay_->SetRegion(background.GetRegion());
    overlay_->SetSize(background.GetWidth(), background.GetHeight());
    overlay_->SetBorder(background.GetBorder());
    overlay_->SetAlpha(background.GetAlpha());
}

void NinePatchRadioButton::OnCheckedChanged() {
    if (IsChecked()) UncheckSiblings();
    overlay_->SetVisible(IsChecked());
    NinePatchButton::OnCheckedChanged();
}

void NinePatchRadioButton::Layout() {
    NinePatchButton::Layout();
    MatchOverlayToBackground();
}

void NinePatchRadioButton::OnOpacityChanged() {
    NinePatchButton::OnOpacityChanged();
    overlay_->SetAlpha(GetBackground().GetAlpha());
}

UiElementPtr NinePatchRadioButton::CreateInstance() const {
    return std::make_shared<NinePatchRadioButton>();
}

void NinePatchRadioButton::CopyTo(UiElement& target) const {
    NinePatchButton::CopyTo(target);
    if (auto* radio = dynamic_cast<NinePatchRadioButton*>(&target))
        radio->overlay_->SetColor(overlay_->GetColor());
}

}  // namespace engine
