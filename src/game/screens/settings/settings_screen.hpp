/*
 * Declares the settings screen, whose rows are built once and then refreshed from the live state
 * through stored readers.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/screens/menu/menu_screen_base.hpp"

namespace game {

class ToggleIconRowButton;

/// The switches for sound, music, vibration, reminders and effects, and the way to the other settings.
class SettingsScreen final : public MenuScreenBase {
public:
    SettingsScreen();

private:
    // Ties a row to the function that reads its value. The writer is not kept here, as it lives in
    // the row's Changed handler.
    struct Switch {
        std::shared_ptr<ToggleIconRowButton> row;
        std::function<bool()> read;
    };

    void OnShown() override;
    UiElementPtr AddSwitch(const char* name, const char* icon, const char* textKey,
                           std::function<bool()> read, std::function<void(bool)> write);
    UiElementPtr AddLink(const char* name, const char* icon, const char* textKey,
                         std::function<void()> action);
    void Refresh();

    std::vector<Switch> switches_;
    // Switches and links together, in the order added, including rows that are hidden at the
    // moment.
    std::vector<UiElementPtr> rows_;
    UiElementPtr vibration_;
    UiElementPtr signOut_;
    // True only while Refresh sets the switches, so that their handlers ignore those changes.
    bool refreshing_ = false;
};

}  // namespace game
