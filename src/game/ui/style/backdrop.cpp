/*
 * Adds a translucent shade to an element. AddShade reads the element's size when called, so
 * CoverScreen sets the size first and other callers must too.
 */
#include "game/ui/style/backdrop.hpp"

#include "engine/ui/controls/color_panel.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {

void CoverScreen(UiElement& element, float dim) {
    element.SetSize(ScreenSize());
    AddShade(element, dim);
}

void AddShade(UiElement& element, float opacity) {
    const auto shade = element.Add<ColorPanel>("Shade");
    shade->SetSize(element.GetSize());
    shade->SetColor(UiStyle::Shade);
    shade->SetOpacity(opacity);
}

}  // namespace game
