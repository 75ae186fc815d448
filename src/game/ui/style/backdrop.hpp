#pragma once

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// Sizes the element to the screen and gives it a black backdrop.
void CoverScreen(UiElement& element, float dim);

/// Adds a black, translucent panel of the element's size.
void AddShade(UiElement& element, float opacity);

}  // namespace game
