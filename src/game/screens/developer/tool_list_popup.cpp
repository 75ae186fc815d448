/*
 * Turns a list of tools into a card of buttons, sized to fit them before the dialog itself is
 * built. A click runs the tool and then refreshes the switches, so the texts and colours follow
 * the state that isOn reports. The buttons stand in the same order as the tools, and Refresh pairs
 * them by index.
 */
#include "game/screens/developer/tool_list_popup.hpp"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/controls/text_button.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/screens/popups/dialog_popup.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

// Units.
constexpr Vector2 kButtonSize{290, 60};
constexpr Vector2 kGap{10, 10};
/// What the card needs around its body.
constexpr Vector2 kFrame{40, 184};

Vector2 MeasureCard(int columns, std::size_t count) {
    // Rounds up, so a part-filled row gets its full height. Seven tools in 2 columns need 4 rows:
    // the card is 2 * 300 - 10 + 40 = 630 wide and 4 * 70 - 10 + 184 = 454 high.
    const float rows = std::ceil(static_cast<float>(count) / static_cast<float>(columns));
    const Vector2 cell = kButtonSize + kGap;
    return Vector2{cell.x * static_cast<float>(columns), cell.y * rows} - kGap + kFrame;
}

}  // namespace

ToolListPopup::ToolListPopup(std::string name, std::string_view title, int columns, std::vector<Tool> tools)
    : DialogPopup(std::move(name), title, MeasureCard(columns, tools.size())), tools_(std::move(tools)) {
    for (const Tool& tool : tools_) {
        const auto button = buttons_.emplace_back(GetBody().AddChild(UiStyle::CreateBlueTextButtonSized(
            tool.name, UiStyle::CaptionFont, kButtonSize.x, kButtonSize.y, tool.name)));
        // Holds a reference into tools_, so that vector must not grow, shrink or be replaced after
        // this loop.
        lifetime_ += button->Click.Subscribe([this, &tool] {
            tool.run();
            // Refreshes the whole list, as one tool may flip another's switch.
            Refresh();
        });
    }
    const std::vector<UiElementPtr> cells(buttons_.begin(), buttons_.end());
    ArrangeGrid(cells, columns, kGap, TopLeft(0, 0));
    bodyGrid_ = ToFocusGrid(cells, columns);
    SetButtons({CloseButton()});
    Refresh();
}

void ToolListPopup::Refresh() {
    for (std::size_t index = 0; index < tools_.size(); ++index) {
        const Tool& tool = tools_[index];
        if (!tool.isOn) continue;
        buttons_[index]->SetRawText(tool.name + (tool.isOn() ? ": on" : ": off"));
        buttons_[index]->SetNormalColor(tool.isOn() ? UiStyle::GreenButtonColor
                                                    : UiStyle::ChoiceButtonPressedColor);
    }
}

}  // namespace game
