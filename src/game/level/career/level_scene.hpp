#pragma once

#include <functional>
#include <memory>

#include "framework/input/keys.hpp"
#include "game/entities/entity.hpp"
#include "game/level/level_scene_base.hpp"
#include "game/services/store/product_id.hpp"

namespace engine {
class UiElement;
}

namespace game {

class AwardQueuePopup;
class CameraDirector;
class ChoiceMessageScreen;
class CollisionSparks;
class LevelResult;
class LevelResultsPopup;
class PopupBase;
class ProductOfferScreen;
enum class BreakOccasion;
enum class RunState;
struct RankRecord;

/// Plays the game manager's current level: turns what happens in the run into lives, notices and progress,
/// and leads on to the result, a retry, the next level or the menu.
class LevelScene final : public LevelSceneBase {
public:
    static constexpr const char* kKey = "LevelScene";

    LevelScene();
    ~LevelScene() override;

    void Pause();
    /// Closes every popup and plays on. A finished run stays finished, and a lost one asks for lives again.
    void Resume();
    void ShowPauseMenu();

    /// False when no life could be taken.
    bool LoseLife();
    /// Up to the number that the run started with. Each life takes one incident back.
    void AddLives(int count);
    /// Shows the way to the nearest coin, if one is left.
    void ShowTarget();

    void GoToNextLevel();
    void RetryLevel();
    void GoToMenu();

    /// Whether the last completed level brought a new rank.
    bool HasRankChanged() const { return rankChanged_; }

protected:
    bool LoadContent() override;
    void UnloadContent() override;
    void OnActivated() override;
    void BeginRun() override;
    void EndRun() override;

private:
    /// The popups that last as long as the scene is loaded.
    struct Popups;

    // level_scene.cpp: the course of a run
    void BindKeys();
    bool OnPauseKey(Keys key, bool pressed);
    bool OnSteeringKey(Keys key, bool pressed);
    void OnAppDeactivated();
    void FollowRun();
    void FollowProgress();
    void OnStage(int stage);
    void OnNextStage(int stage);
    void OnStateChanged(RunState state);
    void OnPickup();
    void OnHardImpact();
    void OnCompassCollected();
    void LeaveFor(const std::shared_ptr<Scene>& next, BreakOccasion occasion, bool unload);

    // level_scene_lives.cpp: losing lives, and buying them and hints
    void WireLifePopups();
    void OnIncident(IncidentKind kind);
    void OnCrash(Entity& trafficCar);
    void ShowCrashOverlay();
    void HideCrashOverlay();
    void OnOverlayDone();
    void RemovePendingTrafficCar();
    void ProtectCar();
    void GiveOneLife(bool counted);
    void GiveThreeLives();
    void GiveLifeOnReturn();
    void UseLifeTokens(const std::shared_ptr<ProductOfferScreen>& fallback, int count);
    void UseOneToken();
    void OnObjectInfoClosed();
    void UseCounter();
    void OnCounterPromptDone(bool success);
    void Buy(int productId);
    void OnPurchaseCompleted(int productId);
    void OnPurchaseFailed(StoreError error);

    // level_scene_popups.cpp: menus, questions and hints
    void WireMenus();
    void WireQuestion(ChoiceMessageScreen& question, std::function<void()> accepted);
    void SwitchTo(const std::shared_ptr<UiElement>& popup);
    void ShowMenu(std::shared_ptr<UiElement> menu);
    void ShowOpeningPopups();
    void ShowHint(const std::shared_ptr<PopupBase>& hint, std::function<void()> closed);
    void ShowUnlockHints();
    void ShowControlHint();
    void ShowLifeHint();

    // level_scene_completion.cpp
    void CompleteLevel();
    void ReportGoals();
    void ReportRank();
    void ShowResults(const LevelResult& result);
    void OnItemListClosed();
    void ShowNotificationPrompt();
    void ShowPlayPrompt();

    std::unique_ptr<Popups> popups_;
    /// The menu to come back to when a question is declined.
    std::shared_ptr<UiElement> restorePopup_;
    int retryCount_ = 0;

    // Of the present run.
    std::unique_ptr<CameraDirector> director_;
    std::unique_ptr<CollisionSparks> collisionSparks_;
    std::shared_ptr<AwardQueuePopup> itemListPopup_;
    std::shared_ptr<LevelResultsPopup> resultsPopup_;
    /// The traffic car of the last crash. It leaves the road when the crash has been shown.
    EntityPtr pendingTrafficCar_;
    const RankRecord* rankSource_ = nullptr;
    bool rankChanged_ = false;
    bool hadImpact_ = false;
    /// The run is lost and goes on only with new lives.
    bool needsLives_ = false;
    bool purchasePending_ = false;
    /// A life was earned while another scene had the screen.
    bool closeTopOnActivate_ = false;
    /// The level was played with the one-level extra, out of the career's order.
    bool alternateNext_ = false;
};

}  // namespace game
