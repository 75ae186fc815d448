/*
 * Builds a choice button from left to right: the icon, then a text or a picture that starts at the
 * icon's right edge. Both factories set the icon first, because AddText and AddImage read icon_,
 * which is null until SetIcon has run.
 */
#include "game/ui/buttons/option_button.hpp"

#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kIconMargin = 20;
constexpr float kGap = 10;

}  // namespace

OptionButton::OptionButton()
    : NinePatchRadioButton(UiStyle::PanelRegion, UiStyle::LabelButtonColor, UiStyle::LabelButtonPressedColor,
                           UiStyle::LabelButtonTextColor, UiStyle::OptionButtonSize.x,
                           UiStyle::OptionButtonSize.y, UiStyle::PanelBorder) {}

std::shared_ptr<OptionButton> OptionButton::CreateWithText(std::string_view iconRegion,
                                                           std::string_view textKey, int tag) {
    auto button = std::make_shared<OptionButton>();
    button->SetIcon(iconRegion, tag);
    button->AddText(textKey);
    return button;
}

std::shared_ptr<OptionButton> OptionButton::CreateWithImage(std::string_view iconRegion,
                                                            std::string_view imageRegion, int tag) {
    auto button = std::make_shared<OptionButton>();
    button->SetIcon(iconRegion, tag);
    button->AddImage(imageRegion);
    return button;
}

void OptionButton::SetIcon(std::string_view iconRegion, int tag) {
    // The namespace must be spelled out: inside the class, plain AddImage would find the member
    // function, which takes only a region.
    icon_ = game::AddImage(*this, iconRegion, MiddleLeft(kIconMargin, GetHeight() / 2));
    SetTag(tag);
}

void OptionButton::AddText(std::string_view textKey) {
    // The text runs from one gap after the icon to one gap before the button's end: with the icon
    // ending at 80 on a button 400 wide, x is 90 and the room is 400 - 90 - 10 = 300.
    const float x = icon_->GetRight() + kGap;
    AddLabel(*this, textKey, MiddleLeft(x, GetHeight() / 2),
             {UiStyle::LabelFont, UiStyle::Shade, GetWidth() - x - kGap, GetHeight() - kGap});
}

void OptionButton::AddImage(std::string_view imageRegion) {
    game::AddImage(*this, imageRegion, MiddleLeft(icon_->GetRight() + kGap, GetHeight() / 2));
}

}  // namespace game
