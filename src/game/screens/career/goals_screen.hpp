/*
 * Declares a menu screen that hooks into being shown and hands an int to its listeners through a
 * public event.
 */
#pragma once

#include "base/event.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/screens/menu/menu_screen_base.hpp"

namespace game {

/// The goals of the day.
class GoalsScreen final : public MenuScreenBase {
public:
    GoalsScreen();

    Event<int> LevelChosen;

private:
    void OnShown() override;
    void Rebuild();

    UiElementPtr emptyNote_;
};

}  // namespace game
