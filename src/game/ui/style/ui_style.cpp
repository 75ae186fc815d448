/*
 * Builds the standard buttons and panels from UiStyle's constants. The text buttons are made first
 * and captioned afterwards by Captioned, and the panel variants all end in the first CreatePanel,
 * which fixes the picture and the border. Each call makes a new element.
 */
#include "game/ui/style/ui_style.hpp"

#include <utility>

#include "game/ui/buttons/styled_icon_button.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kIconButtonSide = 50;
constexpr float kIconButtonDrop = 4;

// Hands the same button back, so a factory can create, caption and return in one expression.
UiStyle::ButtonPtr Captioned(UiStyle::ButtonPtr button, std::string_view text, std::string_view font) {
    button->SetTextAndFont(text, font);
    return button;
}

/// The icon sits in the square at the tab's foot, which stays on the screen.
UiStyle::ButtonPtr CreateTab(std::string_view icon, std::string name) {
    constexpr Vector2 kSize = UiStyle::TabButtonSize;
    auto tab = std::make_shared<StyledButton>(UiStyle::TabButtonColor, UiStyle::TabButtonPressedColor, kSize,
                                              std::move(name));
    // With a tab of 96 x 134 the centre is (48, 86) and the square spans y = 38 to 134. At
    // CornerButtonPosition, where y is -34, that becomes 4 to 100 on the screen.
    AddImage(*tab, icon, Centred(kSize.x / 2, kSize.y - kSize.x / 2));
    return tab;
}

}  // namespace

UiStyle::ButtonPtr UiStyle::CreateButton(Color normal, Color pressed, float width, float height,
                                         std::string name) {
    return std::make_shared<StyledButton>(normal, pressed, Vector2(width, height), std::move(name));
}

UiStyle::ButtonPtr UiStyle::CreateGreenButton(std::string name) {
    return std::make_shared<StyledButton>(GreenButtonColor, GreenButtonPressedColor, GreenButtonSize,
                                          std::move(name));
}

UiStyle::ButtonPtr UiStyle::CreateGreenTextButton(std::string_view text, std::string_view font,
                                                  std::string name) {
    return Captioned(CreateGreenButton(std::move(name)), text, font);
}

UiStyle::ButtonPtr UiStyle::CreateGreenTextButtonSized(std::string_view text, std::string_view font,
                                                       float width, float height, std::string name) {
    // Goes through CreateButton because CreateGreenButton has its size fixed; the colours are the
    // same pair.
    return Captioned(CreateButton(GreenButtonColor, GreenButtonPressedColor, width, height, std::move(name)),
                     text, font);
}

UiStyle::ButtonPtr UiStyle::CreateBlueButton(std::string name) {
    return std::make_shared<StyledButton>(BlueButtonColor, BlueButtonPressedColor, BlueButtonSize,
                                          std::move(name));
}

UiStyle::ButtonPtr UiStyle::CreateBlueTextButton(std::string_view text, std::string_view font,
                                                 std::string name) {
    return Captioned(CreateBlueButton(std::move(name)), text, font);
}

UiStyle::ButtonPtr UiStyle::CreateBlueTextButtonSized(std::string_view text, std::string_view font,
                                                      float width, float height, std::string name) {
    return Captioned(CreateButton(BlueButtonColor, BlueButtonPressedColor, width, height, std::move(name)),
                     text, font);
}

UiStyle::ButtonPtr UiStyle::CreateCornerTabButton() {
    auto tab = CreateTab("icon_pause"_region, "Pause");
    // The position is set here, whereas CreateTabButton leaves it for its caller to set.
    tab->SetPosition(CornerButtonPosition);
    return tab;
}

UiStyle::ButtonPtr UiStyle::CreateTabButton() {
    return CreateTab("icon_back"_region, "Back");
}

UiStyle::ButtonPtr UiStyle::CreateIconButton() {
    auto button = std::make_shared<StyledIconButton>(
        "icon_plus"_region, BlueButtonColor, BlueButtonPressedColor, kIconButtonSide, kIconButtonSide);
    // The plus sits a little below the middle.
    const UiElementPtr icon = button->FindChild("Icon");
    // The offset is added to the place the icon already has. FindChild goes by name, so this
    // depends on StyledIconButton calling its picture "Icon".
    icon->SetY(icon->GetY() + kIconButtonDrop);
    return button;
}

UiStyle::PanelPtr UiStyle::CreatePanel(float width, float height, Color color, std::string name) {
    return std::make_shared<NinePatchPanel>(PanelRegion, width, height, PanelBorder, color, std::move(name));
}

UiStyle::PanelPtr UiStyle::CreatePanel(Vector2 size, Color color, std::string name) {
    // Forwards, so that picture and border are chosen in one place.
    return CreatePanel(size.x, size.y, color, std::move(name));
}

UiStyle::PanelPtr UiStyle::CreateLabelPanel(float width, float height, Color color, std::string_view text,
                                            std::string_view font, std::string name) {
    auto panel = CreatePanel(width, height, color, std::move(name));
    // CentredIn needs the panel's size, which is set by the time CreatePanel returns. Only the
    // font is passed, so the label's other settings keep their defaults; the std::string is
    // spelled out because a string_view does not convert to one implicitly.
    AddLabel(*panel, text, CentredIn(*panel), {std::string(font)});
    return panel;
}

UiStyle::PanelPtr UiStyle::CreateLargePanel(std::string name) {
    return CreatePanel(LargePanelSize, LargePanelColor, std::move(name));
}

std::shared_ptr<ImageElement> UiStyle::CreateImage() {
    return std::make_shared<ImageElement>("banner_strip"_region, "BannerStrip");
}

}  // namespace game
