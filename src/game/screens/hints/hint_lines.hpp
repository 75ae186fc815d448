#pragma once

#include <vector>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// Adds the lines of a hint one below the other in the middle of the popup. The first is its heading.
void AddHintLines(UiElement& popup, const std::vector<const char*>& textKeys);

}  // namespace game
