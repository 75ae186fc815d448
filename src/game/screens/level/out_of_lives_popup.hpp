#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ClickableControl;
class TextButton;
}  // namespace engine

namespace game {

class FittedLabel;

/// Shown when a crash has taken the last life: ways to carry on above, ways to leave below. It only reports
/// what was pressed and never closes itself.
class OutOfLivesPopup : public UiElement, public IFocusGrid, public IBackHandler {
public:
    /// Between the lower buttons and the band's edges.
    static constexpr float ButtonGap = 10;

    OutOfLivesPopup();

    /// Skip to the next level.
    Event<OutOfLivesPopup&> CentrePressed;
    Event<OutOfLivesPopup&> MenuRequested;
    Event<OutOfLivesPopup&> RetryRequested;
    /// Carry on with three more lives.
    Event<OutOfLivesPopup&> ItemButtonPressed;
    /// Buy the life that is never lost.
    Event<OutOfLivesPopup&> ImageButtonPressed;

    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    std::shared_ptr<FittedLabel> MakeCaption(UiElement& button, std::string_view textKey);
    /// On a screen too low for the captions' lines, they shrink rather than reach over the message.
    void KeepCaptionsBelow(float top);
    void BuildLowerButtons();
    void BuildUpperButtons();
    void Refresh();
    void Layout();

    std::shared_ptr<ClickableControl> placementButton_;
    std::shared_ptr<ClickableControl> itemButton_;
    std::shared_ptr<ClickableControl> imageButton_;
    std::shared_ptr<TextButton> menuButton_;
    std::shared_ptr<TextButton> centreButton_;
    std::shared_ptr<TextButton> retryButton_;
    std::vector<std::shared_ptr<FittedLabel>> captions_;
};

}  // namespace game
