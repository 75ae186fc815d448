/*
 * Runs a race against a recorded drive, or alone when there is none, from loading the level to the
 * way back to the menu. BeginRun connects the play state, the recorder and the ghost, and closing
 * the start popup sets the clock going. A finish, a crash or the ghost's arrival changes the play
 * state, and that leads to FinishRun, the banner, the result panel and then a prize pick or the
 * menu. Handlers in lifetime_ last as long as the loaded scene, those in runLifetime_ as long as
 * one run. The race itself belongs to LevelRunManager and must be started before this scene loads.
 */
#include "game/level/race/level_scene_b.hpp"

#include <utility>

#include "engine/animation/tweens.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/performance_overlay.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/replay/replay_recorder.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"
#include "game/screens/level/in_level_panel.hpp"
#include "game/screens/level/level_overlay_screen.hpp"
#include "game/screens/message_popup_factory.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/prizes/prize_pick_popup.hpp"
#include "game/screens/race/four_part_popup.hpp"
#include "game/screens/race/race_result_panel.hpp"
#include "game/screens/race/run_outcome_banner.hpp"
#include "game/screens/results/award_queue_popup.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/player_identity_service.hpp"

namespace game {
namespace {

// These end up in the player's history text, the one LevelRunManager sends when it asks for an
// opponent.
constexpr char kWinMarker = 'W';
constexpr char kLossMarker = 'L';
constexpr TimeSpan kResultFadeTime = TimeSpan::FromMilliseconds(500);
constexpr char kItemListName[] = "RaceAwards";

}  // namespace

LevelSceneB::LevelSceneB() : LevelSceneBase(kKey) {}
LevelSceneB::~LevelSceneB() = default;

bool LevelSceneB::LoadContent() {
    const LevelRunManager& races = *LevelRunManager::Instance;
    DebugAssert(races.IsRunActive(), "The race scene was loaded without a race");
    GameManager::Instance->LoadLevelFile(races.GetLevelFilePath());
    // The very first race is driven against the default recording, whatever was fetched. The flag
    // is cleared in FinishRun, so a first race left early is offered the same way again. A null
    // target means the player races alone.
    target_ = GameManager::Instance->GetSettings().firstRunPending
                  ? ReplayRecorder::LoadDefaultRecording()
                  : races.TargetFor(races.GetChoice(), races.GetLevelNumber());
    LoadStage(true);
    itemListPopup_ = std::make_shared<AwardQueuePopup>(kItemListName);
    lifetime_ += itemListPopup_->Closed.Subscribe([this](PopupBase&) { OnItemListClosed(); });
    overlay_ = std::make_shared<LevelOverlayScreen>();
    lifetime_ += overlay_->Finished.Subscribe([this](LevelOverlayScreen&) { OnOverlayDone(); });
    // The race clock is the one number a racer should be looking at.
    EngineServices::PerformanceOverlay->SetOverlayEnabled(false);
    lifetime_ += levelPanel_->PauseRequested.Subscribe([this] { AskToLeave(); });
    return true;
}

void LevelSceneB::UnloadContent() {
    // Their handlers go with the load's.
    UnloadStage();
    overlay_.reset();
    itemListPopup_.reset();
    target_.reset();
}

void LevelSceneB::BeginRun() {
    const LevelRunManager& races = *LevelRunManager::Instance;
    ReplayRecorder& recorder = *ReplayRecorder::Instance;
    LevelPlayState& run = *playState_;
    PrepareRun();
    // Subscribed before the run starts, so that changes raised while starting are heard too.
    runLifetime_ += run.StateChanged.Subscribe([this](RunState, RunState state) { OnStateChanged(state); });
    runLifetime_ += run.ZoneTouched.Subscribe([this] { OnIncident(); });
    runLifetime_ += run.CarImpact.Subscribe([this] { OnIncident(); });

    RaceStart start{races.GetCar()->GetId(), std::nullopt};
    // The count is checked because front() on an empty list is undefined; without a first point
    // the start is left unset.
    if (target_ && target_->GetSampleCount() > 0) start.opponentStart = target_->GetPoints().front();
    run.Start(driveInput_.get(), start);

    recorder.BeginRecording(races.GetChoice(), races.GetLevelNumber(), run);
    if (target_) {
        recorder.BeginGhostRun(target_, run);
        runLifetime_ += recorder.GhostFinished.Subscribe([this] { OnGhostFinished(); });
    }
    PresentRun();
    startPopup_ = std::make_shared<FourPartPopup>();
    // The run stays paused until this popup closes, so the clock does not move while the start is
    // still being shown.
    runLifetime_ += OpenPopup(startPopup_, [this] { ResumePlay(true); });
}

void LevelSceneB::EndRun() {
    // Makes a second call do nothing, so Retry can call this whether or not a run exists.
    if (!HasRun()) return;
    // A finished run is reported by FinishRun. One that was lost or left early is reported here,
    // so the two places must not overlap.
    if (playState_->GetState() != RunState::Finished && target_) ReportRun();
    ReplayRecorder::Instance->EndRecording();
    ReplayRecorder::Instance->EndGhostRun();
    TearDownRun();
    startPopup_.reset();
    // FinishRun and AskToLeave take an existing panel to mean that the race is over, so it has to
    // be gone before the next run.
    resultsPanel_.reset();
}

void LevelSceneB::Retry() {
    EndRun();
    BeginRun();
}

// Resumes only if the caller's idea of the moment is right: with atStart true the clock must read
// zero, with false it must have moved. At 3 seconds, ResumePlay(true) changes nothing and returns
// false.
bool LevelSceneB::ResumePlay(bool atStart) {
    const bool clockAtZero = playState_->GetClock().total == TimeSpan::Zero();
    if (atStart != clockAtZero || !playState_->IsPaused()) return false;
    playState_->GetCurrentCar()->Resume();
    playState_->Resume();
    return true;
}

void LevelSceneB::OnStateChanged(RunState state) {
    if (state == RunState::Lost) AudioManager::Instance->Play(SoundNames::kCrashOverlay);
    // Deferred, so that the run is not wound up from inside the very state change that announces
    // its end.
    if (state == RunState::Lost || state == RunState::Finished) Defer([this] { FinishRun(); });
}

void LevelSceneB::OnIncident() {
    // While the overlay is up, further contacts cost no life. OnOverlayDone takes its parent away,
    // and from then on they count again.
    if (overlay_->GetParent()) return;
    LoseLife();
    playState_->GetCurrentCar()->SetHit(true);
    AudioManager::Instance->Play(SoundNames::kCarImpact);
}

void LevelSceneB::LoseLife() {
    // With the extra unlock the last life stays: 3 goes to 2, then 1, and no further. Without it 1
    // goes to 0 and the run fails.
    const int livesNeverLost = GameManager::Instance->GetPurchaseState().extraUnlock ? 1 : 0;
    if (GetLives() <= livesNeverLost) return;
    SetLives(GetLives() - 1);
    if (GetLives() == 0) playState_->Fail();
}

void LevelSceneB::OnGhostFinished() {
    // Once the run has been decided, the ghost's arrival must not turn a finish into a loss.
    if (playState_->GetState() != RunState::Running) return;
    if (startPopup_->GetParent()) startPopup_->HidePartsAndClose();
    playState_->Fail();
}

// A race cannot be paused: it goes on behind the question.
void LevelSceneB::AskToLeave() {
    // Asks nothing once the result exists, even while the banner is still showing, nor while
    // something else is already on top.
    if (resultsPanel_ || root_->GetTop()) return;
    const auto question = MessagePopupFactory::CreateKeyedPopupA();
    runLifetime_ += question->Accepted.Subscribe([this] { GoToRunMenu(); });
    runLifetime_ += OpenQuestion(question);
}

void LevelSceneB::ShowItemList() {
    EngineServices::UiHost->Show(itemListPopup_);
}

void LevelSceneB::OnItemListClosed() {
    EngineServices::UiHost->Close(*itemListPopup_);
}

void LevelSceneB::OnOverlayDone() {
    overlay_->Hide();
    overlay_->SetParent(nullptr);
    // The run may have been taken down while the overlay was showing, so there may be no car.
    if (CarController* car = playState_->GetCurrentCar()) car->SetHit(true);
    driveInput_->SetEnabled(true);
}

bool LevelSceneB::HasWon() const {
    if (playState_->GetState() != RunState::Finished) return false;
    // A drive of k samples finished at step k, when the clock read its duration: an equal time loses.
    const int toBeat = target_ ? target_->GetSampleCount() : 0;
    // Against a drive of 600 samples, 599 steps win and 600 lose. With nothing to beat, reaching
    // the finish is enough.
    return toBeat == 0 || playState_->GetStepCount() < toBeat;
}

void LevelSceneB::FinishRun() {
    // The panel is created further down, in FillResult, so a second deferred call stops here and
    // the race is neither paid nor counted twice.
    if (resultsPanel_) return;
    GameManager::Instance->GetSettings().firstRunPending = false;
    driveInput_->SetEnabled(false);
    playState_->GetCurrentCar()->Pause();

    const bool won = HasWon();
    const bool finished = playState_->GetState() == RunState::Finished;
    // Only a run that reached the finish is paid and uploaded. One that was finished too slowly is
    // uploaded as well, but without a reward.
    if (finished) {
        LevelRunManager::Instance->FinishRun(won);
        if (target_) ReportRun();
        LevelRunManager::Instance->EndRun();
    }
    PlayerStats& stats = GameManager::Instance->GetPlayerStats();
    // Anything but a win is a loss here, whether by crash or by time.
    stats.lastText += won ? kWinMarker : kLossMarker;
    PlayerStats::Add(won ? stats.racesWon : stats.racesLost);

    levelPanel_->FreezeClock();
    // Filled before the banner is shown, while the run's clock and state are at hand; the panel
    // then waits for the banner to end.
    FillResult(won);
    ClosePopups();
    const auto banner = std::make_shared<RunOutcomeBanner>(won, !finished);
    runLifetime_ += banner->Finished.Subscribe([this] { Defer([this] { ShowResult(); }); });
    EngineServices::UiHost->Show(banner);
}

void LevelSceneB::ReportRun() const {
    const LevelRunManager& races = *LevelRunManager::Instance;
    // The game may be closing with the race already forgotten.
    if (!races.GetCar()) return;
    FuseService::Instance->LogRunEvent(races.GetChoice().name, races.GetLevelNumber(),
                                       races.GetCar()->GetId());
}

void LevelSceneB::FillResult(bool won) {
    const LevelRunManager& races = *LevelRunManager::Instance;
    const GameServicePlayerPtr player = PlayerIdentityService::Instance->GetCurrent();
    // Null without a target or when the catalogue does not know the car; the player's own car is
    // then shown in its place.
    CarCatalogEntry* opponentCar = target_ ? ProfileRoot::Cars().FindById(target_->carName) : nullptr;
    const TimeSpan runTime = playState_->GetClock().total;
    const bool finished = playState_->GetState() == RunState::Finished;

    resultsPanel_ = std::make_shared<RaceResultPanel>();
    // Alone, the player stands on both sides and the opponent's time is zero. An unfinished run
    // also gets zero as its finishing time, though its running time is still passed. The
    // opponent's time is samples times the fixed step: at a step of 10 ms, 600 samples would make
    // 6 seconds.
    resultsPanel_->Setup(
        races.GetChoice(), player, target_ ? races.GetOpponent() : player, *races.GetCar(),
        opponentCar ? *opponentCar : *races.GetCar(), runTime, finished ? runTime : TimeSpan::Zero(),
        target_ ? LevelPlayState::FixedStep * target_->GetSampleCount() : TimeSpan::Zero(), won);
    // The race puts nothing on the list, so it closes as it opens.
    runLifetime_ += resultsPanel_->ContinueRequested.Subscribe([this] {
        ShowItemList();
        OnResultDone();
    });
}

void LevelSceneB::ShowResult() {
    ClosePopups();
    EngineServices::UiHost->Show(resultsPanel_);
    // Made transparent before the fade, or the panel would flash up at full strength. The coins
    // start only when the fade is over.
    resultsPanel_->SetOpacity(0);
    // Captures a plain pointer, because a shared one held by the panel's own animation would have
    // the panel keep itself alive.
    resultsPanel_->Animate<FadeTween>(kResultFadeTime, 1.0f,
                                      [panel = resultsPanel_.get()] { panel->StartCoins(); });
}

void LevelSceneB::OnResultDone() {
    ClosePopups();
    // Read and cleared in one step, so the free pick is given once, even if the player leaves the
    // popup without using it.
    const bool freePick = std::exchange(GameManager::Instance->GetSettings().followUpOnce, false);
    // With a cost of 5, a balance of 4 or more opens the prize pick and 3 goes straight to the
    // menu. A free pick skips the test.
    if (!freePick && Wallet::Instance->GetSecondary() < GameManager::Instance->GetSpendCost() - 1)
        return GoToRunMenu();
    runLifetime_ += OpenPopup(std::make_shared<PrizePickPopup>(freePick), [this] { GoToRunMenu(); });
}

void LevelSceneB::GoToRunMenu() {
    GameManager::Instance->SetReturnToRunMode(true);
    const GameScenes& scenes = MainGame::Instance->GetScenes();
    // Both branches below switch to the loading scene, so it has to know where to go next before
    // either of them runs.
    scenes.loading->SetNext(scenes.menu);
    PlayerStats::Add(GameManager::Instance->GetPlayerStats().runMenuReturns);
    if (GameManager::Instance->CheckStatThreshold()) {
        PacingService::Instance->SwitchScene(BreakOccasion::ReturnToRunMenu, scenes.loading, true);
    } else {
        EngineServices::SceneManager->SwitchTo(scenes.loading, true);
    }
}

}  // namespace game
