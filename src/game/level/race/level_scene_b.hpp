#pragma once

#include <memory>

#include "game/level/level_scene_base.hpp"

namespace game {

class AwardQueuePopup;
class FourPartPopup;
class LevelOverlayScreen;
class PathRecording;
class RaceResultPanel;
enum class RunState;

/// Plays the race that the run manager has started, against the recorded drive of an opponent.
class LevelSceneB final : public LevelSceneBase {
public:
    static constexpr const char* kKey = "LevelSceneB";

    LevelSceneB();
    ~LevelSceneB() override;

    void Retry();
    void GoToRunMenu();
    /// Lets a paused race go on, from its start when `atStart`, else from later on; anything else stays as it
    /// is. Says whether it went on.
    bool ResumePlay(bool atStart);

    /// What the race has earned, shown before the player goes on. Null while the scene is not loaded.
    AwardQueuePopup* GetItemList() const { return itemListPopup_.get(); }
    void ShowItemList();
    /// The crash overlay; no incident costs a life while it is on the screen. Null while the scene is not
    /// loaded.
    LevelOverlayScreen* GetOverlay() const { return overlay_.get(); }

protected:
    bool LoadContent() override;
    void UnloadContent() override;
    void BeginRun() override;
    void EndRun() override;

private:
    void OnStateChanged(RunState state);
    void OnIncident();
    void LoseLife();
    void OnGhostFinished();
    void AskToLeave();
    void OnItemListClosed();
    void OnOverlayDone();

    void FinishRun();
    bool HasWon() const;
    void ReportRun() const;
    void FillResult(bool won);
    void ShowResult();
    void OnResultDone();

    /// Null when the player races alone.
    std::shared_ptr<const PathRecording> target_;
    // Of the scene's load.
    std::shared_ptr<AwardQueuePopup> itemListPopup_;
    std::shared_ptr<LevelOverlayScreen> overlay_;
    // Of the present run.
    std::shared_ptr<FourPartPopup> startPopup_;
    /// Null until the race is decided.
    std::shared_ptr<RaceResultPanel> resultsPanel_;
};

}  // namespace game
