/*
 * Draws a button from a normal, a pressed and a disabled region, all shown by the one sprite of
 * the captioned base. UpdateVisuals picks the region for the present state, and Layout places the
 * sprite by its measured size. The scale lives in the sprite alone, so GetScale reads it from
 * there.
 */
#include "engine/ui/controls/image_button.hpp"

#include <utility>

#include "engine/scene/nodes/sprite_node.hpp"

namespace engine {

ImageButton::ImageButton(std::string name)
    : CaptionedControl(std::move(name), std::make_shared<SpriteNode>()) {}

ImageButton::ImageButton(std::string_view image, std::string_view pressedImage, std::string name)
    : ImageButton(std::move(name)) {
    SetImage(FindRegion(image));
    SetPressedImage(FindRegion(pressedImage));
}

ImageButton::ImageButton(std::string_view image, std::string_view pressedImage, std::string_view textKey,
                         std::string_view fontName, std::string name)
    : ImageButton(image, pressedImage, std::move(name)) {
    SetTextAndFont(textKey, fontName);
}

void ImageButton::SetImage(TextureRegionPtr region) {
    image_ = std::move(region);
    ShowPicture(image_);
}

float ImageButton::GetScale() const {
    return GetPictureNode().GetScaleX();
}

void ImageButton::SetScale(float scale) {
    // Read before the sprite takes the new scale, because the size is changed by the ratio of the
    // two. A button of 200 by 80 going from scale 1 to 0.5 becomes 100 by 40, so a tap area larger
    // than the picture shrinks along with it.
    const float oldScale = GetScale();
    GetPictureNode().SetUniformScale(scale);
    // A scale of 0 has wiped out the size, so only the picture can tell it again.
    SetSize(oldScale != 0 ? GetSize() * scale / oldScale : MeasureSprite(GetPictureNode()));
    // Also when the size stayed the same, and so laid nothing out.
    ScaleCaption();
}

void ImageButton::UpdateVisuals() {
    // The disabled picture only replaces the normal one: a control in the pressed state still
    // shows its pressed picture, if it has one.
    const TextureRegionPtr& resting = !IsEnabled() && disabledImage_ ? disabledImage_ : image_;
    ShowStateImage(GetPictureNode(), resting, pressedImage_);
    ApplyLabelColor();
}

void ImageButton::Layout() {
    // Without a picture there is nothing to measure, and the tap area keeps the size it was given.
    if (image_) PlacePicture(MeasureSprite(GetPictureNode()));
}

UiElementPtr ImageButton::CreateInstance() const {
    return std::make_shared<ImageButton>();
}

void ImageButton::CopyTo(UiElement& target) const {
    CaptionedControl::CopyTo(target);
    auto* button = dynamic_cast<ImageButton*>(&target);
    // A target of another type keeps just what the base has copied.
    if (!button) return;
    if (image_) button->SetImage(image_);
    button->pressedImage_ = pressedImage_;
    button->disabledImage_ = disabledImage_;
    CopyCaptionTo(*button);
}

}  // namespace engine
