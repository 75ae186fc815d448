#pragma once

#include <array>
#include <functional>
#include <memory>

#include "base/event.hpp"
#include "base/subscription.hpp"
#include "base/time_span.hpp"
#include "engine/input/controller_command.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageElement;
class Label;
class SpriteNode;
class TextButton;
}  // namespace engine

namespace game {

class FittedLabel;
class GhostMarker;
class IconTextPanel;
class LevelPlayState;

/// The bar across the top of a level: pause button, pickups, coins and lives. In a race it shows a clock and
/// a marker that points at the ghost car instead of the pickups and coins.
class InLevelPanel : public UiElement, public IBackHandler, public ICommandHandler {
public:
    /// The row has room for this many lives; any more are not shown.
    static constexpr int kLifeIconCount = 8;
    static constexpr float kLifeIconGap = 7;

    using LivesProvider = std::function<int()>;
    /// Answers the point of the level that is at the centre of the screen.
    using ReferenceProvider = std::function<Vector2()>;

    /// Make it with `root->Add<InLevelPanel>(...)`, and call Refresh to fill it. The run must last until
    /// Detach.
    InLevelPanel(LivesProvider lives, LevelPlayState& run, bool ghostMode, ReferenceProvider reference);

    Event<> MoreLivesRequested;
    Event<> PauseRequested;

    void Refresh();
    /// Leaves the parent and lets go of the run.
    void Detach();
    /// Flashes the picture that says a red light was run.
    void ShowMessage();
    /// The race clock keeps its present reading for good.
    void FreezeClock() { clockFrozen_ = true; }

    UiElement& GetBar() const { return *bar_; }
    /// Takes the old bar's place and its children: the counters, the lives and the extra icon move over.
    void SetBar(UiElementPtr bar);
    UiElement& GetPauseButton() const;
    /// Null in a race.
    UiElement* GetExtraLivesButton() const;
    Vector2 GetExtraIconPosition() const;

    bool HandleBack() override;
    bool HandleCommand(ControllerCommand command, bool pressed) override;

private:
    void BuildCounters();
    void BuildClock();
    void BuildLives();
    void BuildMessage();
    void UpdateCounters();
    void UpdateLives();
    void OnStepped(const GameTime& clock);
    void BuildGhostMarker();
    void OnWalletChanged();
    void OnProductPurchased(int productId);
    void UpdateGhostMarker();
    void SetMessageOpacity(float opacity);

    LivesProvider lives_;
    LevelPlayState* run_;
    ReferenceProvider reference_;
    bool ghostMode_;
    bool clockFrozen_ = false;
    std::shared_ptr<TextButton> pauseButton_;
    UiElementPtr bar_;
    std::shared_ptr<Label> pickupCounter_;
    std::shared_ptr<IconTextPanel> coins_;
    /// The first is the rightmost.
    std::array<std::shared_ptr<ImageElement>, kLifeIconCount> lifeIcons_;
    std::shared_ptr<ImageElement> extraIcon_;
    std::shared_ptr<TextButton> extraLivesButton_;
    std::shared_ptr<ImageElement> message_;
    std::shared_ptr<SpriteNode> glow_;
    std::shared_ptr<FittedLabel> clockTime_;
    std::shared_ptr<Label> clockHundredths_;
    std::shared_ptr<GhostMarker> ghostMarker_;
    Subscription runningMessage_;
};

}  // namespace game
