/*
 * Draws a nine-patch as the element's background and keeps it as large as the element, by passing
 * changes of size, colour and opacity on to the sprite. The sprite is created in the initialiser
 * lists, so it is there before a setter can reach it. Region and border are stored in the sprite
 * alone.
 */
#include "engine/ui/controls/nine_patch_panel.hpp"

#include <utility>

#include "engine/scene/nodes/nine_patch_sprite.hpp"
#include "engine/ui/controls/control_style.hpp"

namespace engine {

NinePatchPanel::NinePatchPanel() : background_(AddNode<NinePatchSprite>()) {}

NinePatchPanel::NinePatchPanel(std::string_view regionName, float width, float height, int border,
                               Color color, std::string name)
    : UiElement(std::move(name)), background_(AddNode<NinePatchSprite>()) {
    SetupBackground(width, height, border);
    SetRegion(FindRegion(regionName));
    SetSize(width, height);
    SetColor(color);
}

void NinePatchPanel::SetupBackground(float width, float height, int border) {
    background_->SetSize(width, height);
    background_->SetBorder(border);
}

void NinePatchPanel::SetRegion(TextureRegionPtr region) {
    // The test must precede the move, after which the pointer is null and the panel would be
    // hidden.
    background_->SetVisible(region != nullptr);
    background_->SetRegion(std::move(region));
}

TextureRegionPtr NinePatchPanel::GetRegion() const {
    return background_->GetRegion();
}

void NinePatchPanel::OnSizeChanged() {
    // The border stays as it is, so the corners keep their size while the parts between them
    // stretch.
    background_->SetSize(GetWidth(), GetHeight());
}

void NinePatchPanel::OnColorChanged() {
    background_->SetColor(GetColor());
}

void NinePatchPanel::OnOpacityChanged() {
    UiElement::OnOpacityChanged();
    background_->SetAlpha(GetEffectiveOpacity());
}

UiElementPtr NinePatchPanel::CreateInstance() const {
    return std::make_shared<NinePatchPanel>();
}

void NinePatchPanel::CopyTo(UiElement& target) const {
    UiElement::CopyTo(target);
    auto* panel = dynamic_cast<NinePatchPanel*>(&target);
    if (!panel) return;
    panel->SetRegion(GetRegion());
    // The border has no hook that would carry it over, so it is read from this panel's sprite,
    // along with the sprite's size.
    panel->SetupBackground(background_->GetWidth(), background_->GetHeight(), background_->GetBorder());
}

}  // namespace engine
