/*
 * Builds a dimmed column of text buttons and turns their clicks into events. Close raises
 * Dismissed alone, while Retry and Menu go through DismissWith, which raises Dismissed and then
 * the button's own event. The button that sends the drive calls the LevelRunManager directly and
 * leaves Dismissed alone. SetMode writes the outcome over the text set here and enables the send
 * button.
 */
#include "game/screens/race/run_control_panel.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/label.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/style/backdrop.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kButtonGap = 5;  // units
/// The column stands where the other screens hang their corner tab, clear of the window's edge.
constexpr float kColumnX = UiStyle::CornerButtonPosition.x;

}  // namespace

RunControlPanel::RunControlPanel() : UiElement("RunControlPanel") {
    CoverScreen(*this, kLightDim);
    float y = 0;
    const auto addButton = [&](std::string_view captionKey, std::string name, std::function<void()> action) {
        const auto button = AddAt(*this,
                                  std::make_shared<ImageButton>(
                                      "button_plain"_region, "button_plain_pressed"_region, std::move(name)),
                                  TopLeft(kColumnX, y));
        AddLabel(*button, captionKey, CentredIn(*button),
                 {UiStyle::TitleFont, Color::White, button->GetWidth() - 2 * UiStyle::PanelBorder});
        // `y` is captured by reference, so each call moves the place of the next button down; the
        // order of the calls below is the order on the screen.
        y = button->GetBottom() + kButtonGap;
        return OnClick(lifetime_, button, std::move(action));
    };
    addButton("Close"_text, "Close", [this] { Dismissed.Raise(*this); });
    addButton("Retry"_text, "Retry", [this] { DismissWith(SecondAction); });
    endRunButton_ =
        addButton("Send my drive"_text, "SendMyDrive", [] { LevelRunManager::Instance->EndRun(); });
    addButton("Menu"_text, "Menu", [this] { DismissWith(FourthAction); });
    status_ = AddLabel(*this, "Race over"_text, CentredIn(*this), {UiStyle::TitleFont});
}

void RunControlPanel::DismissWith(Event<>& action) {
    // A handler of Dismissed may drop the last reference to the panel, and `action` is one of its
    // members, so it has to live until the second Raise returns.
    const UiElementPtr self = KeepAlive();
    Dismissed.Raise(*this);
    action.Raise();
}

void RunControlPanel::SetMode(int mode) {
    endRunButton_->SetEnabled(true);
    status_->SetText(mode == kModeWon ? "You won!"_text : mode == kModeLost ? "You lost"_text : "");
}

}  // namespace game
