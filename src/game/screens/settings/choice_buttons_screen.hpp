#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/screens/menu/menu_screen_base.hpp"

namespace game {

/// About the game: its version, the help dialogs, its store page and, for developers, the tools.
class ChoiceButtonsScreen final : public MenuScreenBase {
public:
    ChoiceButtonsScreen();

private:
    void AddChoice(const char* name, const char* textKey, std::function<void()> action);

    std::vector<UiElementPtr> choices_;
};

}  // namespace game
