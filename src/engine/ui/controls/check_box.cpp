/*
 * Draws a toggle button with two nested sprites, the button image and a check mark as its child.
 * The constructors delegate to the first one, so both nodes exist before a region is set. A change
 * of the checked state only shows or hides the mark, while UpdateVisuals picks the button's image.
 */
#include "engine/ui/controls/check_box.hpp"

#include <utility>

#include "engine/scene/nodes/sprite_node.hpp"

namespace engine {

CheckBox::CheckBox(std::string name)
    : ToggleButton(std::move(name)), button_(AddNode<SpriteNode>()), checkMark_(button_->Add<SpriteNode>()) {
    checkMark_->Attach(GetLifeToken());
    checkMark_->SetDepth(kControlOverlayDepth);
    checkMark_->SetVisible(false);
}

CheckBox::CheckBox(std::string_view image, std::string_view pressedImage, std::string name)
    : CheckBox(std::move(name)) {
    SetImage(FindRegion(image));
    SetPressedImage(FindRegion(pressedImage));
}

CheckBox::CheckBox(std::string_view image, std::string_view pressedImage, std::string_view checkMarkImage,
                   std::string name)
    : CheckBox(image, pressedImage, std::move(name)) {
    SetCheckMarkImage(FindRegion(checkMarkImage));
}

void CheckBox::SetImage(TextureRegionPtr region) {
    image_ = std::move(region);
    button_->SetRegion(image_);
    button_->SetVisible(image_ != nullptr);
    Layout();
}

void CheckBox::SetCheckMarkImage(TextureRegionPtr region) {
    // Needs no layout, since only the button's sprite is measured.
    checkMark_->SetRegion(std::move(region));
}

TextureRegionPtr CheckBox::GetCheckMarkImage() const {
    return checkMark_->GetRegion();
}

void CheckBox::UpdateVisuals() {
    ShowStateImage(*button_, image_, pressedImage_);
}

void CheckBox::Layout() {
    // Without an image there is nothing to measure, and the last placement stays.
    if (image_) PlaceContent(*button_, MeasureSprite(*button_));
}

void CheckBox::OnCheckedChanged() {
    // Done before the base class reacts, so that it finds the mark up to date.
    checkMark_->SetVisible(IsChecked());
    ToggleButton::OnCheckedChanged();
}

void CheckBox::OnOpacityChanged() {
    ToggleButton::OnOpacityChanged();
    button_->SetAlpha(GetEffectiveOpacity());
    checkMark_->SetAlpha(GetEffectiveOpacity());
}

UiElementPtr CheckBox::CreateInstance() const {
    return std::make_shared<CheckBox>();
}

void CheckBox::CopyTo(UiElement& target) const {
    ToggleButton::CopyTo(target);
    auto* box = dynamic_cast<CheckBox*>(&target);
    // A target of another type gets only what the base class copies.
    if (!box) return;
    box->SetChecked(IsChecked());
    box->SetImage(image_);
    box->SetPressedImage(pressedImage_);
    box->SetCheckMarkImage(GetCheckMarkImage());
}

}  // namespace engine
