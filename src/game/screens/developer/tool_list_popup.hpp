#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/prelude.hpp"
#include "game/screens/popups/dialog_popup.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

/// A developer's popup whose body is a grid of buttons. Its texts are not translated.
class ToolListPopup : public DialogPopup {
protected:
    struct Tool {
        std::string name;
        std::function<void()> run;
        /// For a switch: whether it is on.
        std::function<bool()> isOn = {};
    };

    ToolListPopup(std::string name, std::string_view title, int columns, std::vector<Tool> tools);

private:
    void Refresh();

    std::vector<Tool> tools_;
    std::vector<std::shared_ptr<TextButton>> buttons_;
};

}  // namespace game
