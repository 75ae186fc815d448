#pragma once

#include <vector>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// The gallery's pages after the menu's screens, each with a name of its own.
std::vector<UiElementPtr> CreateGalleryPages();

}  // namespace game
