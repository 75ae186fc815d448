/*
 * Builds the pause menu over a dimmed level and reports Menu, Retry and Resume as events for its
 * owner to act on. The back tab raises ResumeRequested just as the resume button does; the pause
 * key, the back action and the controller's Pause command get there by clicking one of those two
 * in code. OnShown binds the key and enables the offers service, and OnHidden undoes both. The
 * stage rows are made once, in the constructor, and SetSteps later changes only their states.
 */
#include "game/screens/level/pause_screen.hpp"

#include <algorithm>
#include <utility>

#include "base/content_names.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/debug_flags.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/level/level_records.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/screens/developer/menu_hub_popup.hpp"
#include "game/screens/level/stage_row.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/offers/offers_service.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/style/backdrop.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr float kTitleIndent = 20;
constexpr float kTitleGap = 30;
constexpr float kRowIndent = 10;
constexpr float kListGap = 15;
constexpr float kRowGap = 10;

constexpr float kHubOpacity = 0.5f;

}  // namespace

PauseScreen::PauseScreen() : UiElement("PauseScreen") {
    CoverScreen(*this, kDeepDim);
    // The buttons come first because the hub and the stage list take their places from them.
    // Without the tools switch, hubButton_ and hubPopup_ stay null.
    BuildButtons();
    if (DebugFlags::ToolsSwitch) BuildHub();
    BuildStageList();
    lifetime_ += Shown.Subscribe([this] { OnShown(); });
    lifetime_ += Hidden.Subscribe([this] { OnHidden(); });
}

void PauseScreen::BuildButtons() {
    retryButton_ = AddAt(*this, UiStyle::CreateBlueTextButton("Retry"_text, UiStyle::TitleFont, "Retry"),
                         CentreButtonPlace());
    OnClick(lifetime_, retryButton_, [this] { RetryRequested.Raise(*this); });

    menuButton_ = AddAt(*this, UiStyle::CreateBlueTextButton("Menu"_text, UiStyle::TitleFont, "Menu"),
                        LeftButtonPlace());
    OnClick(lifetime_, menuButton_, [this] { MenuRequested.Raise(*this); });
    badge_ = AddRewardsBadge(*menuButton_);

    resumeButton_ = AddAt(*this, UiStyle::CreateGreenTextButton("Resume"_text, UiStyle::TitleFont, "Resume"),
                          RightButtonPlace());
    OnClick(lifetime_, resumeButton_, [this] { ResumeRequested.Raise(*this); });

    backButton_ = AddBackTab(*this);
    OnClick(lifetime_, backButton_, [this] { ResumeRequested.Raise(*this); });
}

void PauseScreen::BuildHub() {
    hubButton_ = AddAt(*this, UiStyle::CreateGreenTextButton("Tools"_text, UiStyle::TitleFont, "Tools"),
                       TopRight(resumeButton_->GetRight(), 0));
    hubButton_->SetOpacity(kHubOpacity);
    hubPopup_ = std::make_shared<MenuHubPopup>();
    OnClick(lifetime_, hubButton_, [this] { EngineServices::UiHost->Show(hubPopup_); });
    // The popup's Closed event does not take it off the screen by itself here; this handler has
    // the host do that.
    lifetime_ += hubPopup_->Closed.Subscribe([](PopupBase& hub) { EngineServices::UiHost->Close(hub); });
}

void PauseScreen::BuildStageList() {
    GameManager& manager = *GameManager::Instance;
    const float left = menuButton_->GetX() + kTitleIndent;
    // The row indent is taken off so that the rows, which start that much further right, end level
    // with the resume button. With the menu button at 100 and the resume button ending at 900,
    // left is 120, the width is 770, and a row runs from 130 to 900.
    const float width = resumeButton_->GetRight() - left - kRowIndent;
    const auto title = AddRawLabel(*this, TranslateFormat("Level {0}"_text, manager.GetCurrentLevel()),
                                   TopLeft(left, backButton_->GetBottom() + kTitleGap),
                                   {UiStyle::TitleFont, kGoldText, width});
    float y = title->GetBottom() + kListGap;
    // Rows are made in the order of the captions, so a row's index is its stage's index, as
    // SetSteps expects.
    for (const LevelCaption& stage : manager.GetLevelData().captions) {
        rows_.push_back(
            AddAt(*this, std::make_shared<StageRow>(stage.text, width), TopLeft(left + kRowIndent, y)));
        y = rows_.back()->GetBottom() + kRowGap;
    }
}

void PauseScreen::SetSteps(const LevelPlayState& run) {
    SetSteps(run.GetStageIndex(), run.GetStageTotal());
}

void PauseScreen::SetSteps(int current, int total) {
    // The level may report more stages than there are rows, so the smaller number bounds the
    // index. With current 1 and three rows the states are Done, Current, Pending; a current at or
    // past the count marks every row Done.
    const int count = std::min(total, static_cast<int>(rows_.size()));
    for (int i = 0; i < count; ++i) {
        using enum StageRowState;
        rows_[i]->SetState(i < current ? Done : i == current ? Current : Pending);
    }
}

void PauseScreen::Release() {
    // The member is emptied first, so a second Release finds null and does not release the popup
    // twice.
    if (const auto hub = std::exchange(hubPopup_, nullptr)) hub->Release();
    resumeKey_.Reset();
    // This also drops the Shown and Hidden handlers, so OnHidden no longer runs afterwards; that
    // is why the key binding is let go separately above.
    lifetime_.Clear();
}

void PauseScreen::OnShown() {
    OffersService::Instance->SetEnabled(true);
    // Checked at each showing, as rewards may have come or gone since the last one.
    badge_->SetVisible(GameManager::HasPendingRewards());
    // The key that opened this screen may still be down; its release must not close the screen again.
    resumeKey_ =
        EngineServices::InputManager->BindKey(kPauseKey, [this, armed = false](Keys, bool pressed) mutable {
            // True only for a release that follows a press seen by this binding. A release that
            // comes first finds armed false and is ignored; a press then sets armed, and the next
            // release closes the screen.
            const bool released = std::exchange(armed, pressed) && !pressed;
            // While something else is the input root, such as a popup on top, the key does not
            // resume the level. It still counts as handled.
            if (released && EngineServices::UiHost->GetInputRoot() == this) backButton_->PerformClick();
            return true;
        });
}

void PauseScreen::OnHidden() {
    OffersService::Instance->SetEnabled(false);
    // Each showing binds the key afresh, so armed starts out false again.
    resumeKey_.Reset();
}

bool PauseScreen::HandleBack() {
    backButton_->PerformClick();
    return true;
}

bool PauseScreen::HandleCommand(ControllerCommand command, bool pressed) {
    if (command != ControllerCommand::Pause) return false;
    // Only the press resumes, but the release is reported as handled too.
    if (pressed) resumeButton_->PerformClick();
    return true;
}

FocusGrid PauseScreen::GetGrid() {
    // The nulls hold empty cells, so that the hub button stands in the column of the resume button
    // below it.
    return {{nullptr, nullptr, hubButton_}, {menuButton_, retryButton_, resumeButton_}};
}

UiElement* PauseScreen::GetFocusedElement() {
    return resumeButton_.get();
}

}  // namespace game
