#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/element_ref.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/screens/menu/menu_screen_base.hpp"

namespace game {

class FittedLabel;
class IconCaptionButton;

/// The on-screen controls: how to steer, how to accelerate, and on which side.
class OptionRowsScreen final : public MenuScreenBase {
public:
    OptionRowsScreen();

private:
    /// A button that flips a setting and names its present value.
    struct Row {
        std::shared_ptr<FittedLabel> value;
        std::function<const char*()> describe;
    };

    void OnShown() override { Refresh(); }
    std::vector<UiElementPtr> AddSchemes();
    UiElementPtr AddRow(const char* name, const char* captionKey, std::function<const char*()> describe,
                        std::function<void()> flip);
    UiElementPtr AddSensitivity();
    void OnChanged();
    void Refresh();

    /// By ControlScheme.
    std::vector<std::shared_ptr<IconCaptionButton>> schemes_;
    std::vector<Row> rows_;
    std::shared_ptr<FittedLabel> sensitivity_;
    std::vector<WeakElement> steppers_;
};

}  // namespace game
