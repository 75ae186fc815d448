/*
 * Plays a career level from loading to leaving: it wires the popups once per load, then for each
 * run subscribes to the run's events and turns them into sounds, notices, statistics and goal
 * reports. Handlers that belong to a run go into `runLifetime_`, the others into `lifetime_`.
 * `Pause` and `Resume` are the common way in and out of a halt, and `Resume` decides whether play
 * may go on at all. A won run passes to `CompleteLevel`, a lost one to the crash overlay, and each
 * exit goes through `LeaveFor` and the loading scene.
 */
#include "game/level/career/level_scene.hpp"

#include <utility>

#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/ui/element_group.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/messages/level_message.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/level/career/camera_director.hpp"
#include "game/level/career/level_scene_popups.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/effects/collision_sparks.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/goals/goal_condition.hpp"
#include "game/progression/goals/goal_manager.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/level/notice_panel.hpp"
#include "game/screens/results/award_queue_popup.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/store/store_manager.hpp"

namespace game {
namespace {

constexpr Keys kMirrorKey = Keys::F;

void ReportParked(const CarController& car) {
    const ObjectTemplate& definition = car.GetTemplate();
    ProfileRoot::Goals().ReportContact(
        {definition.name, definition.isTrailer, definition.optionA, definition.optionB});
}

}  // namespace

LevelScene::LevelScene() : LevelSceneBase(kKey) {}
LevelScene::~LevelScene() = default;

bool LevelScene::LoadContent() {
    // First, because the pause screen lists the stages. Tools may have put a level of their own there.
    if (GameManager::Instance->GetLevelData().triggers.empty()) GameManager::Instance->LoadCurrentLevel();
    LoadStage(false);
    // Must exist before the wiring calls below, because `WireLifePopups` dereferences it.
    popups_ = std::make_unique<Popups>();
    WireMenus();
    WireLifePopups();
    lifetime_ += MainGame::Instance->Deactivated.Subscribe([this] { OnAppDeactivated(); });
    return true;
}

// The application can lose focus while another scene has the screen; the pause menu then stays
// closed.
void LevelScene::OnAppDeactivated() {
    if (IsActive()) ShowPauseMenu();
}

// A run must have ended before the popups go, since `EndRun` reaches the crash overlay through
// `popups_`.
void LevelScene::UnloadContent() {
    UnloadStage();
    popups_->pause->Release();
    popups_.reset();
}

void LevelScene::OnActivated() {
    LevelSceneBase::OnActivated();
    // Set by `GiveLifeOnReturn` when the life came while this scene was not active. The exchange
    // clears it, so the popups are closed once and not at the next activation too.
    if (std::exchange(closeTopOnActivate_, false)) {
        // The car's protection began with the life, and may have run out while the level was away.
        ProtectCar();
        Resume();
    }
}

void LevelScene::BeginRun() {
    // `rankChanged_` is left out on purpose of this reset: it speaks of the last completed level
    // and stays readable until `ReportRank` sets it again.
    hadImpact_ = needsLives_ = purchasePending_ = closeTopOnActivate_ = alternateNext_ = false;
    itemListPopup_ = std::make_shared<AwardQueuePopup>("Awards");
    PrepareRun();
    // The handlers are in place before `Start`, so an event raised while the run starts is already
    // heard.
    FollowRun();
    FollowProgress();
    BindKeys();

    playState_->Start(driveInput_.get());
    playState_->Resume();
    PresentRun();
    director_ = std::make_unique<CameraDirector>(*playState_, *camera_, *root_);
    collisionSparks_ = std::make_unique<CollisionSparks>();
    collisionSparks_->Attach(*playState_);

    // The address is kept, not a copy; `ReportRank` compares it with the address of the rank at
    // completion.
    rankSource_ = &ProfileRoot::Ranks().GetCurrent();
    // Counted anew for each run; `GiveOneLife` raises it for every life bought with coins.
    StoreManager::Instance->GetOneLifeItem().SetPurchaseCount(0);
    PlayerStats::Add(GameManager::Instance->GetPlayerStats().runsStarted);
    ShowOpeningPopups();
}

void LevelScene::EndRun() {
    // `GoToNextLevel` and `RetryLevel` end the run themselves, so a further call has to find
    // nothing left to do.
    if (!HasRun()) return;
    // A finished run has been logged with its full result by `RecordEarnings`. Only a run that was
    // broken off or lost is logged here, with its level and pickups alone.
    if (playState_->GetState() != RunState::Finished) {
        FuseService::Instance->LogLevelEnd({.level = GameManager::Instance->GetCurrentLevel(),
                                            .pickups = playState_->GetPickupsCollected()});
    }
    collisionSparks_.reset();
    // The director refers to the run and the camera, so it goes before `TearDownRun`.
    director_.reset();
    HideCrashOverlay();
    pendingTrafficCar_.reset();
    TearDownRun();
    restorePopup_.reset();
    itemListPopup_.reset();
    resultsPopup_.reset();
    ProfileRoot::Goals().ResetRun();
}

// The keys are bound for a run only: a retry keeps the scene loaded under the loading screen, where they must
// not open the pause menu of a run that has gone.
void LevelScene::BindKeys() {
    InputManager& input = *EngineServices::InputManager;
    runLifetime_ += input.BindKey(PauseScreen::kPauseKey,
                                  [this](Keys key, bool pressed) { return OnPauseKey(key, pressed); });
    runLifetime_ +=
        input.BindKey(kMirrorKey, [this](Keys key, bool pressed) { return OnSteeringKey(key, pressed); });
}

bool LevelScene::OnPauseKey(Keys, bool pressed) {
    // While the run is paused the key belongs to the pause screen.
    if (playState_->IsPaused()) return false;
    // The menu opens when the key is released. The press is reported as handled too, so it goes no
    // further.
    if (!pressed) ShowPauseMenu();
    return true;
}

bool LevelScene::OnSteeringKey(Keys, bool pressed) {
    if (!pressed) return true;
    // A reference into the settings, so the flip below changes them in place. The input takes the
    // new value over only through `ApplySettings`.
    bool& mirrored = GameManager::Instance->GetSettings().mirroredControls;
    mirrored = !mirrored;
    driveInput_->ApplySettings();
    return true;
}

// A level without stages, or one that reports more than it has, gets no caption for them.

void LevelScene::OnStage(int stage) {
    // Done before the range test, so the pause screen follows even when no caption is due. With a
    // total of 3, stage 2 gets a caption and stage 3 gets none; with a total of 0 none does.
    popups_->pause->SetSteps(*playState_);
    if (stage < playState_->GetStageTotal()) noticePanel_->Enqueue(LevelMessage::ForCaptionShort(stage));
}

void LevelScene::OnNextStage(int stage) {
    popups_->pause->SetSteps(*playState_);
    // Shown at once, where `OnStage` puts its caption in the queue behind other notices.
    if (stage < playState_->GetStageTotal()) noticePanel_->ShowNow(LevelMessage::ForCaption(stage));
}

void LevelScene::FollowRun() {
    LevelPlayState& run = *playState_;
    runLifetime_ += run.StageReached.Subscribe([this](int stage) { OnStage(stage); });
    runLifetime_ += run.NextStage.Subscribe([this](int stage) { OnNextStage(stage); });
    runLifetime_ += incidents_.Changed.Subscribe([this](IncidentKind kind) { OnIncident(kind); });
    runLifetime_ += run.StateChanged.Subscribe([this](RunState, RunState state) { OnStateChanged(state); });
    runLifetime_ += run.CarParked.Subscribe(ReportParked);
    runLifetime_ += run.PickupCollected.Subscribe([this] { OnPickup(); });
    // Goes through `AddLives`, so it stops at the starting number and takes an incident back with
    // the life.
    runLifetime_ += run.SecondKindCollected.Subscribe([this] { AddLives(1); });
    runLifetime_ += run.OtherKindCollected.Subscribe([this] { OnCompassCollected(); });
    runLifetime_ += run.TargetReached.Subscribe([] { AudioManager::Instance->Play(SoundNames::kRedLight); });
    runLifetime_ += run.ZoneTouched.Subscribe([this] {
        AudioManager::Instance->Play(SoundNames::kWallScrape);
        driveInput_->RefreshPedal();
    });
    runLifetime_ += run.CarImpact.Subscribe([this] { OnHardImpact(); });
    runLifetime_ += run.CarCrashed.Subscribe([this](Entity& trafficCar) { OnCrash(trafficCar); });
}

// Achievements are both announced during play and listed after the level; goals are only
// announced, and packs and the showcase are only listed. `itemListPopup_` gathers the entries
// until the results have been revealed, so it has to exist from the start of the run.
void LevelScene::FollowProgress() {
    runLifetime_ +=
        ProfileRoot::Achievements().Changed.Subscribe([this](const AchievementDefinition& achievement) {
            noticePanel_->Enqueue(LevelMessage::ForLabel(achievement.captionKey));
            itemListPopup_->AddAchievement(achievement);
        });
    runLifetime_ += ProfileRoot::Goals().GoalProgressed.Subscribe([this](const GoalCondition& goal) {
        noticePanel_->ShowNow(LevelMessage::ForGoal(goal.IsCompleted(), goal.GetDescription(),
                                                    goal.GetProgressText().value_or("")));
    });
    runLifetime_ += ProfileRoot::Levels().PackUnlocked.Subscribe(
        [this](const LevelPack& pack) { itemListPopup_->AddPack(pack); });
    runLifetime_ +=
        LevelRunManager::Instance->AvailabilityChanged.Subscribe([this] { itemListPopup_->AddShowcase(); });
}

void LevelScene::OnStateChanged(RunState state) {
    if (state == RunState::Finished) {
        CompleteLevel();
    } else if (state == RunState::Lost) {
        // Set before the overlay comes up, because from here on `Resume` leads to the out-of-lives
        // menu until `AddLives` or a restored checkpoint clears it.
        needsLives_ = true;
        ShowCrashOverlay();
    }
}

void LevelScene::OnPickup() {
    // A reference, so the count reported below already includes this pickup. The achievement gets
    // the player's total and the goals the run's own count: 42 and 3, say, for the third pickup of
    // this run.
    int& collected = GameManager::Instance->GetPlayerStats().pickupsCollected;
    PlayerStats::Add(collected);
    ProfileRoot::Achievements().Report(AchievementKind::PickupsCollected, collected);
    ProfileRoot::Goals().ReportRunPickups(playState_->GetPickupsCollected());
}

void LevelScene::OnHardImpact() {
    // Stays set for the rest of the run and withholds the `CleanLateLevel` achievement in
    // `ReportGoals`.
    hadImpact_ = true;
    ProfileRoot::Achievements().Report(AchievementKind::Impacts,
                                       GameManager::Instance->GetPlayerStats().impacts);
    driveInput_->RefreshPedal();
    AudioManager::Instance->Play(SoundNames::kCarImpact);
}

void LevelScene::OnCompassCollected() {
    // A pause that is already in force belongs to a popup or a camera visit, which will end it by
    // itself.
    if (playState_->IsPaused()) return;
    Pause();
    Defer([this] {
        // A crash in the same step may have opened a hint.
        if (root_->GetTop()) return;
        Resume();
        // `Resume` may have opened the out-of-lives menu instead, or returned early for a finished
        // run. The camera moves only if play really went on.
        if (!playState_->IsPaused()) ShowTarget();
    });
}

void LevelScene::ShowTarget() {
    const std::optional<Vector2> target = director_->FindTarget();
    // Tested before pausing: without a coin there would be no visit to call `Resume`.
    if (!target) return;
    Pause();
    director_->Visit(*target, [this] { Resume(); });
}

void LevelScene::Pause() {
    driveInput_->Reset();
    if (CarController* car = playState_->GetCurrentCar()) car->Pause();
    playState_->Pause();
}

// The order of the tests matters. A finished run is left alone first, then a lost one is sent to
// the out-of-lives menu, and only then are popups closed. A player who dismisses an offer without
// lives therefore lands in that menu again.
void LevelScene::Resume() {
    if (!HasRun() || playState_->GetState() == RunState::Finished) return;
    if (needsLives_) return ShowMenu(popups_->outOfLives);
    ClosePopups();
    restorePopup_.reset();
    playState_->GetCurrentCar()->Resume();
    playState_->Resume();
}

void LevelScene::GoToNextLevel() {
    // While the run's own level is still the current one.
    EndRun();
    const LevelCatalog& levels = ProfileRoot::Levels();
    // After a level played with the extra, the following level would be out of order, so the
    // career goes on at the first unfinished one.
    GameManager::Instance->SetCurrentLevel(alternateNext_ ? levels.GetFirstUnfinishedLevel()
                                                          : levels.GetNextLevel());
    LeaveFor(MainGame::Instance->GetScenes().level, BreakOccasion::NextLevel, true);
}

void LevelScene::RetryLevel() {
    // Counts across runs, as `BeginRun` does not reset it. Retries of a level played with the
    // extra are left out.
    if (!GameManager::Instance->IsExtraUnlocked()) ++retryCount_;
    // The scene stays loaded on a retry, so the old run is ended here and not left to unloading.
    EndRun();
    LeaveFor(MainGame::Instance->GetScenes().level, BreakOccasion::Retry, false);
}

void LevelScene::GoToMenu() {
    GameManager::Instance->SetReturnToLevelSelect(true);
    LeaveFor(MainGame::Instance->GetScenes().menu, BreakOccasion::ReturnToMenu, true);
}

void LevelScene::LeaveFor(const std::shared_ptr<Scene>& next, BreakOccasion occasion, bool unload) {
    const auto& loading = MainGame::Instance->GetScenes().loading;
    // The switch goes to the loading scene, which has to know its successor beforehand.
    loading->SetNext(next);
    PacingService::Instance->SwitchScene(occasion, loading, unload);
}

}  // namespace game
