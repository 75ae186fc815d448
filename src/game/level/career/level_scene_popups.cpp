// The menus, questions and hints of the career's levels. The run is paused while any of them is open.

#include "game/level/career/level_scene_popups.hpp"

#include <utility>

#include "engine/core/engine_services.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/screens/hints/control_hint_popup.hpp"
#include "game/screens/hints/extra_hint_popup.hpp"
#include "game/screens/hints/lives_hint_popup.hpp"
#include "game/screens/level/in_level_panel.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/ui/buttons/counter_badge_button.hpp"

namespace game {
namespace {

// The count is compared with >=, so 2 retries are not enough and 3 are; it then starts again from
// 0.
constexpr int kRetriesBeforeOffer = 3;
constexpr int kFirstLevel = 1;

template <class Hint>
std::shared_ptr<Hint> CreateHintAt(Vector2 corner) {
    return std::make_shared<Hint>(corner.x, corner.y);
}

}  // namespace

// The subscriptions go into lifetime_, not runLifetime_, so they outlast a single run and hold
// until the stage is unloaded.
void LevelScene::WireMenus() {
    Popups& popups = *popups_;
    lifetime_ += levelPanel_->PauseRequested.Subscribe([this] { ShowPauseMenu(); });
    lifetime_ += popups.pause->ResumeRequested.Subscribe([this] { Resume(); });
    lifetime_ += popups.pause->MenuRequested.Subscribe([this] { SwitchTo(popups_->askMenu); });
    lifetime_ += popups.pause->RetryRequested.Subscribe([this] { SwitchTo(popups_->askRetry); });
    lifetime_ += popups.outOfLives->CentrePressed.Subscribe([this] { SwitchTo(popups_->askSkip); });
    lifetime_ += popups.outOfLives->MenuRequested.Subscribe([this] { GoToMenu(); });
    lifetime_ += popups.outOfLives->RetryRequested.Subscribe([this] { RetryLevel(); });
    WireQuestion(*popups.askMenu, [this] { GoToMenu(); });
    WireQuestion(*popups.askRetry, [this] { RetryLevel(); });
    WireQuestion(*popups.askSkip, [this] { GoToNextLevel(); });
}

// A yes runs the given action and a no goes back to restorePopup_. From the pause menu, asking for
// a retry and then declining it shows the pause menu again.
void LevelScene::WireQuestion(ChoiceMessageScreen& question, std::function<void()> accepted) {
    lifetime_ += question.Accepted.Subscribe(std::move(accepted));
    lifetime_ += question.Declined.Subscribe([this] { SwitchTo(restorePopup_); });
}

// Closing comes first so that the old popup does not stay under the new one, and Pause follows so
// that the run stands still when the new one appears.
void LevelScene::SwitchTo(const std::shared_ptr<UiElement>& popup) {
    ClosePopups();
    Pause();
    EngineServices::UiHost->Show(popup);
}

// A menu opened here becomes the place a declined question returns to. Questions go through
// SwitchTo directly and leave restorePopup_ as it was.
void LevelScene::ShowMenu(std::shared_ptr<UiElement> menu) {
    restorePopup_ = std::move(menu);
    SwitchTo(restorePopup_);
}

void LevelScene::ShowPauseMenu() {
    // A run that is already paused, by a hint for instance, is left alone, so a pause request does
    // not replace the popup that is open.
    if (playState_->GetState() == RunState::Running && !playState_->IsPaused()) ShowMenu(popups_->pause);
}

void LevelScene::ShowOpeningPopups() {
    GameManager& manager = *GameManager::Instance;
    if (retryCount_ >= kRetriesBeforeOffer && !manager.GetExtraUnlocked()) {
        retryCount_ = 0;
        SwitchTo(popups_->extraOffer);
    }
    if (manager.GetCurrentLevel() == kFirstLevel) ShowHint(MessagePopupFactory::CreateNoticePopupA(), {});
    // The exchange reads the flag and clears it in one step. It is reached only with the extra
    // unlocked, so until then the flag stays pending.
    if (manager.GetExtraUnlocked() && std::exchange(manager.GetSettings().extraHintPending, false))
        ShowUnlockHints();
}

void LevelScene::ShowHint(const std::shared_ptr<PopupBase>& hint, std::function<void()> closed) {
    ClosePopups();
    Pause();
    runLifetime_ += OpenPopup(hint, [this, closed = std::move(closed)] {
        // A callback takes the place of Resume, so it has to see to it that the run goes on.
        if (closed) return closed();
        Resume();
    });
}

// The one-level extra lends what the player has not bought. These hints explain just that.
void LevelScene::ShowUnlockHints() {
    if (GameManager::Instance->GetPurchaseState().extraUnlock) return ShowControlHint();
    ShowHint(CreateHintAt<ExtraHintPopup>(levelPanel_->GetExtraIconPosition()), [this] {
        // Resuming first matters because ShowControlHint returns without opening anything once
        // unlock3 is bought, and the run would stay paused. If it does open a hint, ShowHint
        // pauses again.
        Resume();
        ShowControlHint();
    });
}

void LevelScene::ShowControlHint() {
    if (GameManager::Instance->GetPurchaseState().unlock3) return;
    ShowHint(CreateHintAt<ControlHintPopup>(driveInput_->GetActionButton().ToGlobal(0, 0)),
             [this] { OnCounterPromptDone(true); });
}

void LevelScene::ShowLifeHint() {
    ShowHint(CreateHintAt<LivesHintPopup>(levelPanel_->GetExtraLivesButton()->ToGlobal(0, 0)), [this] {
        GiveOneLife(true);
        Resume();
    });
}

}  // namespace game
