#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// A panel, popup or dialog with made-up contents, for the gallery and for screenshots.
struct SamplePage {
    std::string name;
    /// Makes a fresh element as large as the screen. Give it a parent and call `Show`, or open it as a popup.
    std::function<UiElementPtr()> create;
};

/// A sample of everything that the level scenes show. They need the profile and the atlases `shared`, `hud`,
/// `controls` and `album`. Nothing closes them.
std::vector<SamplePage> GetLevelSamplePages();

}  // namespace game
