#pragma once

#include <memory>
#include <vector>

#include "game/prelude.hpp"
#include "game/screens/menu/menu_screen_base.hpp"

namespace engine {
class UiElement;
}  // namespace engine

namespace game {

class OptionButton;

/// The choice of language.
class SettingsInfoScreen final : public MenuScreenBase {
public:
    SettingsInfoScreen();

    UiElement* GetFocusedElement() override;

private:
    void OnShown() override;
    static void Choose(int languageId);

    /// By language id.
    std::vector<std::shared_ptr<OptionButton>> options_;
};

}  // namespace game
