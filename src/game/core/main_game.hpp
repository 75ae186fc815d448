#pragma once

#include <exception>
#include <memory>
#include <string_view>

#include "base/lifetime.hpp"
#include "base/singleton.hpp"
#include "framework/game/game.hpp"
#include "game/core/scene_bases.hpp"

namespace game {

class PlatformCommands;

/// The game: starts the engine, makes every component and scene, and guards the frame loop.
class MainGame final : public Game, public Singleton<MainGame> {
public:
    /// Whether the game goes to its start scene by itself. Tests that set their own stage say no.
    enum class Opening { StartScene, None };

    /// The GamePlatform and the data folder must exist.
    explicit MainGame(Opening opening = Opening::StartScene);
    ~MainGame() override;

    /// The time of the latest update.
    const GameTime& GetGameTime() const { return gameTime_; }
    void SetGameTime(const GameTime& gameTime) { gameTime_ = gameTime; }

    GameScenes& GetScenes() { return scenes_; }
    const std::shared_ptr<Scene>& GetMenuScene() const { return scenes_.menu; }
    const std::shared_ptr<Scene>& GetStartScene() const { return scenes_.start; }
    const std::shared_ptr<LoadingSceneBase>& GetLoadingScene() const { return scenes_.loading; }
    const std::shared_ptr<Scene>& GetLevelScene() const { return scenes_.level; }
    const std::shared_ptr<Scene>& GetTargetRunLevelScene() const { return scenes_.targetRunLevel; }
    const std::shared_ptr<TransitionSceneBase>& GetTransitionScene() const { return scenes_.transition; }

    /// Builds the menu afresh, through the loading scene, if it is loaded.
    void RequestMenuReload();

    /// Logs the failure and shows it in an alert. A fatal one stops all updates for good, and the
    /// alert's button then ends the game.
    void ReportError(const std::exception_ptr& failure, std::string_view context, bool fatal);
    /// Cancellations and failed file operations are routine and pass in silence; any other failure of a
    /// task is fatal, a subclass of those two included.
    void OnUnobservedTaskFailure(const std::exception_ptr& failure);
    bool IsHalted() const { return fatalFailure_ != nullptr; }
    /// What halted the game, or null.
    const std::exception_ptr& GetFatalFailure() const { return fatalFailure_; }

    /// Works out DisplayMetrics and ScreenMetrics for a picture of that many pixels.
    static void SetUpResolution(int width, int height);

protected:
    void Initialize() override;
    void Update(const GameTime& gameTime) override;
    void OnStepFailure(const std::exception_ptr& failure) override;
    void Draw(const GameTime& gameTime) override;
    void Dispose() override;

private:
    void AddServices();
    void AddScenes();
    void AddPlayComponents();
    static void ApplyPointerMapping();

    Opening opening_;
    GameTime gameTime_{};
    GameScenes scenes_;
    std::unique_ptr<PlatformCommands> platformCommands_;
    bool inUpdate_ = false;
    std::exception_ptr fatalFailure_;
    Lifetime lifetime_;
};

}  // namespace game
