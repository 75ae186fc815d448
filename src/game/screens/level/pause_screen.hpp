#pragma once

#include <memory>
#include <vector>

#include "base/event.hpp"
#include "base/subscription.hpp"
#include "engine/input/controller_command.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "framework/input/keys.hpp"
#include "game/prelude.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

class LevelPlayState;
class MenuHubPopup;
class StageRow;

/// Shown over a paused level: its stages, and the ways on. Make it after the level's data has been loaded.
class PauseScreen : public UiElement, public IFocusGrid, public IBackHandler, public ICommandHandler {
public:
    /// Pauses a level, and resumes it while this screen is shown.
    static constexpr Keys kPauseKey = Keys::Pause;

    PauseScreen();

    Event<PauseScreen&> MenuRequested;
    Event<PauseScreen&> ResumeRequested;
    Event<PauseScreen&> RetryRequested;

    void SetSteps(const LevelPlayState& run);
    /// Marks the stages before `current` as done.
    void SetSteps(int current, int total);
    const std::vector<std::shared_ptr<StageRow>>& GetRows() const { return rows_; }
    void Release();

    bool HandleBack() override;
    bool HandleCommand(ControllerCommand command, bool pressed) override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    void BuildButtons();
    void BuildHub();
    void BuildStageList();
    void OnShown();
    void OnHidden();

    std::vector<std::shared_ptr<StageRow>> rows_;
    std::shared_ptr<MenuHubPopup> hubPopup_;
    std::shared_ptr<TextButton> backButton_;
    std::shared_ptr<TextButton> menuButton_;
    std::shared_ptr<TextButton> retryButton_;
    std::shared_ptr<TextButton> resumeButton_;
    std::shared_ptr<TextButton> hubButton_;
    UiElementPtr badge_;
    Subscription resumeKey_;
};

}  // namespace game
