#pragma once

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// Adds faint, slowly turning rays at the centre of the screen, behind the element's other children.
UiElementPtr AddRays(UiElement& parent, float scale);

}  // namespace game
