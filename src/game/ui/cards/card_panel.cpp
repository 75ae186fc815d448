/*
 * Builds the bordered nine-patch frame for cards and limits dark text to the card's width less 15
 * units on each side.
 */
#include "game/ui/cards/card_panel.hpp"

#include <utility>

namespace game {
namespace {

constexpr float kTextMargin = 15;

}  // namespace

CardPanel::CardPanel(Vector2 size, Color color, std::string name)
    : NinePatchPanel(UiStyle::PanelRegion, size.x, size.y, UiStyle::PanelBorder, color, std::move(name)) {}

TextStyle CardPanel::DarkText(const char* font, float maxHeight) const {
    return {font, UiStyle::TextColor, GetWidth() - 2 * kTextMargin, maxHeight};
}

}  // namespace game
