/*
 * Draws a button from one nine-patch sprite, which is handed to the base control as its picture
 * and tinted with one of two colours. The constructors and CopyTo fill in the sprite and the
 * colours; after that UpdateVisuals picks the tint from the control state and Layout places the
 * sprite. Caption work is left to the base class.
 */
#include "engine/ui/controls/text_button.hpp"

#include <utility>

#include "engine/scene/nodes/nine_patch_sprite.hpp"

namespace engine {

TextButton::TextButton() : CaptionedControl({}, std::make_shared<NinePatchSprite>()) {}

TextButton::TextButton(std::string_view regionName, Color normalColor, Color pressedColor, float width,
                       float height, int border, std::string name)
    : CaptionedControl(std::move(name),
                       std::make_shared<NinePatchSprite>(FindRegion(regionName), width, height, border)),
      pressedColor_(pressedColor) {
    SetSize(width, height);
    SetNormalColor(normalColor);
}

TextButton::TextButton(std::string_view regionName, Color normalColor, Color pressedColor, float width,
                       float height, int border, std::string_view textKey, std::string_view fontName,
                       std::string name)
    : TextButton(regionName, normalColor, pressedColor, width, height, border, std::move(name)) {
    SetTextAndFont(textKey, fontName);
}

NinePatchSprite& TextButton::GetBackground() const {
    return static_cast<NinePatchSprite&>(GetPictureNode());
}

TextureRegionPtr TextButton::GetRegion() const {
    return GetBackground().GetRegion();
}

void TextButton::SetNormalColor(Color color) {
    normalColor_ = color;
    GetBackground().SetColor(color);
}

void TextButton::UpdateVisuals() {
    if (GetState() == ControlState::Pressed) {
        // The pressed tint is tested first, so it wins whatever IsEnabled answers. A button that
        // is neither pressed nor enabled keeps its last tint, and just the label colour is
        // refreshed.
        GetBackground().SetColor(pressedColor_);
    } else if (IsEnabled()) {
        GetBackground().SetColor(normalColor_);
    }
    ApplyLabelColor();
}

void TextButton::Layout() {
    // Passes the sprite's own size rather than the control's, so a resized tap area does not
    // stretch the picture.
    if (GetRegion()) PlacePicture(GetBackground().GetSize());
}

UiElementPtr TextButton::CreateInstance() const {
    return std::make_shared<TextButton>();
}

void TextButton::CopyTo(UiElement& target) const {
    CaptionedControl::CopyTo(target);
    auto* button = dynamic_cast<TextButton*>(&target);
    // A target of another class has received the base part by now and gets nothing more.
    if (!button) return;
    button->GetBackground().SetSize(GetWidth(), GetHeight());
    button->GetBackground().SetBorder(GetBackground().GetBorder());
    if (GetRegion()) button->SetRegion(GetRegion());
    button->SetNormalColor(normalColor_);
    button->SetPressedColor(pressedColor_);
    CopyCaptionTo(*button);
}

}  // namespace engine
