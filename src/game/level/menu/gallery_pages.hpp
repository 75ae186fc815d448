#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// A page after the menu's screens, and what it stands on: nothing, the name of the screen it opens over,
/// or `kLevelBackdrop`.
struct GalleryPage {
    UiElementPtr page;
    std::string_view backdrop;
};

inline constexpr std::string_view kLevelBackdrop = "LevelBackdrop";

/// The gallery's pages after the menu's screens, each with a name of its own.
std::vector<GalleryPage> CreateGalleryPages();

/// What the pages of level play stand on: the middle of a town, seen from above, cut to the screen.
UiElementPtr CreateLevelBackdrop();
/// Lets go of the town's picture.
void ReleaseLevelBackdrop();

}  // namespace game
