#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/lifetime.hpp"
#include "engine/scene/scene.hpp"
#include "game/level/run/incident_counter.hpp"
#include "game/physics/effects/level_ambience.hpp"

namespace engine {
class ElementGroup;
}

namespace game {

class CameraController;
class DriveInput;
class InLevelPanel;
class LevelPlayState;
class NoticePanel;

/// What the career's level scene and the race's share: the run, the controls, the bar and the lives.
///
/// A subclass loads its level and calls `LoadStage` in `LoadContent`, and calls `UnloadStage` in
/// `UnloadContent`. A run begins whenever the scene is activated without one.
class LevelSceneBase : public Scene {
public:
    ~LevelSceneBase() override;

    /// Null while the scene is not loaded.
    LevelPlayState* GetPlayState() const { return playState_.get(); }
    DriveInput* GetDriveInput() const { return driveInput_.get(); }
    const IncidentCounter& GetIncidents() const { return incidents_; }
    int GetLives() const { return lives_; }
    void SetLives(int lives);

protected:
    explicit LevelSceneBase(std::string key);

    virtual void BeginRun() = 0;
    /// Does nothing without a run.
    virtual void EndRun() = 0;

    void OnActivated() override;
    void OnDeactivated() override;
    void Update(const GameTime& gameTime) override;

    void LoadStage(bool race);
    /// Ends the run, clears `lifetime_` and forgets the level.
    void UnloadStage();

    bool HasRun() const;
    /// Before the run starts: lives, incidents, controls and notices.
    void PrepareRun();
    /// Once it has started: engine, camera and weather.
    void PresentRun();
    /// Undoes those two, clears `runLifetime_`, closes every popup and stops the run.
    void TearDownRun();

    /// For what must not happen inside a step. It runs at the end of the update.
    void Defer(std::function<void()> action) { deferredActions_.push_back(std::move(action)); }
    void ClosePopups();

    std::shared_ptr<ElementGroup> root_;
    std::unique_ptr<LevelPlayState> playState_;
    std::unique_ptr<DriveInput> driveInput_;
    std::shared_ptr<InLevelPanel> levelPanel_;
    IncidentCounter incidents_;
    // One for each run.
    std::shared_ptr<NoticePanel> noticePanel_;
    std::unique_ptr<CameraController> camera_;
    /// The handles of one load, and of one run.
    Lifetime lifetime_;
    Lifetime runLifetime_;

private:
    int lives_ = 0;
    LevelAmbience ambience_;
    EffectSet ambienceEffects_;
    std::vector<std::function<void()>> deferredActions_;
};

}  // namespace game
