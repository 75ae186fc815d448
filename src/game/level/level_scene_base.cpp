/*
 * Builds and takes down what a level scene needs around its run, and drives it on each update.
 * LoadStage creates the objects that last as long as the loaded level; PrepareRun and PresentRun
 * add those of a single run, and TearDownRun removes them again. The controls, the bar and the
 * camera all work on the one LevelPlayState, so it is created before them and released after them.
 * Actions queued with Defer run after the step of the same update.
 */
#include "game/level/level_scene_base.hpp"

#include <malloc.h>

#include <array>
#include <utility>

#include "base/log.hpp"
#include "engine/animation/animation_library.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/content/xml_key_frame_factory.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/controls/command_relay.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/views/level_nodes.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/camera_controller.hpp"
#include "game/screens/level/in_level_panel.hpp"
#include "game/screens/level/notice_panel.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/scenes/atlases.hpp"
#include "game/screens/scenes/scene_root.hpp"

namespace game {
namespace {

constexpr std::array<const char*, 3> kAtlases = {"level", "controls", "hud"};
constexpr char kAnimationFile[] = "animations/level.xml";

}  // namespace

LevelSceneBase::LevelSceneBase(std::string key) : Scene(std::move(key)) {}
LevelSceneBase::~LevelSceneBase() = default;

void LevelSceneBase::LoadStage(bool race) {
    LogInfo("Loading {}", GetKey());
    LevelNodes::ReleaseCutImages();
    // What the last level freed goes back to the system before this one decodes its map, which for a moment
    // is held both decoded and as a texture.
    malloc_trim(0);
    for (const char* atlas : kAtlases) Atlases::Load(atlas);
    EngineServices::AnimationLibrary->AddAll(XmlKeyFrameFactory::LoadFile(kAnimationFile));

    // The order follows the dependencies: the bar needs the root and the play state, and the
    // controls need the edges of the bar's pause button to lay themselves out.
    root_ = CreateSceneRoot(GetKey());
    playState_ = std::make_unique<LevelPlayState>();
    levelPanel_ = root_->Add<InLevelPanel>([this] { return lives_; }, *playState_, race,
                                           [this] { return playState_->GetViewCentre(); });
    const UiElement& pauseButton = levelPanel_->GetPauseButton();
    driveInput_ = DriveInput::Create(*playState_, *root_, pauseButton.GetRight(), pauseButton.GetBottom(),
                                     levelPanel_->GetBar().GetHeight());
    // The touch areas of the controls reach up under the bar.
    levelPanel_->BringToFront();
    // The bar hears a controller's Start, which pauses, before the controls take every button for driving.
    driveInput_->GetCommandRelay().BringToFront();
}

void LevelSceneBase::UnloadStage() {
    LogInfo("Unloading {}", GetKey());
    // The run ends while everything it uses still exists. The play state goes after the controls
    // and the bar, which were both given a reference to it.
    EndRun();
    lifetime_.Clear();
    driveInput_.reset();
    std::exchange(levelPanel_, nullptr)->Detach();
    root_.reset();
    playState_.reset();
    GameManager::Instance->GetLevelData().Clear();
    for (const char* atlas : kAtlases) Atlases::Unload(atlas);
}

void LevelSceneBase::OnActivated() {
    EngineServices::UiHost->AddLayer(root_);
    // A scene that comes back with its run still there carries on with it instead of beginning
    // another.
    if (!HasRun()) BeginRun();
}

void LevelSceneBase::OnDeactivated() {
    EngineServices::UiHost->RemoveLayer(root_);
}

void LevelSceneBase::Update(const GameTime& gameTime) {
    // While paused the controls are still updated, but with no time elapsed, so nothing in them
    // that depends on time moves on.
    driveInput_->Update(playState_->IsPaused() ? TimeSpan::Zero() : gameTime.elapsed);
    playState_->Step(gameTime);
    // An action may queue another, which then waits for the next update.
    for (const auto& action : std::exchange(deferredActions_, {})) action();
}

bool LevelSceneBase::HasRun() const {
    // The play state is created with the stage, before any run, so its existence alone does not
    // prove that there is one.
    return playState_ && playState_->GetState() != RunState::Created;
}

void LevelSceneBase::SetLives(int lives) {
    lives_ = lives;
    // The bar reads the lives through a callback, so the new number must be stored before the
    // refresh. Without a loaded stage there is no bar, and the number is just kept.
    if (levelPanel_) levelPanel_->Refresh();
}

void LevelSceneBase::PrepareRun() {
    LogInfo("Beginning a run of {}", GameManager::Instance->GetLevelPath());
    noticePanel_ = root_->Add<NoticePanel>([this] {
        // There may be no car yet when the panel asks, and that counts as an engine that is off.
        const CarController* car = playState_->GetCurrentCar();
        return car && car->IsEngineOn();
    });
    driveInput_->SetEnabled(true);
    incidents_.Attach(*playState_);
    SetLives(GameManager::Instance->GetStartLives());
}

void LevelSceneBase::PresentRun() {
    driveInput_->Reset();
    // The car is used without a check, so the run must have started before this is called.
    playState_->GetCurrentCar()->SetEngineOn(true);
    camera_ = std::make_unique<CameraController>(*playState_);
    levelPanel_->Refresh();
    ambience_.Choose();
    ambienceEffects_ = ambience_.Build();
    ambienceEffects_.AttachAll(*playState_);
}

void LevelSceneBase::TearDownRun() {
    LogInfo("Ending the run");
    // The run's handles and queued actions go first, so that they cannot act on a run that is half
    // taken down.
    runLifetime_.Clear();
    deferredActions_.clear();
    ClosePopups();
    incidents_.Detach();
    ambienceEffects_.DetachAll();
    // The camera is made in PresentRun, so a run that was prepared but not presented has none.
    if (camera_) camera_->Dispose();
    camera_.reset();
    playState_->Stop();
    driveInput_->SetEnabled(false);
    noticePanel_->Detach();
    std::exchange(noticePanel_, nullptr)->SetParent(nullptr);
    AudioManager::Instance->StopAll();
}

// Dismisses the top popup until the root has none left. The loop ends because each dismissal takes
// its popup off the root.
void LevelSceneBase::ClosePopups() {
    while (UiElement* popup = root_->GetTop()) DismissPopup(*popup);
}

}  // namespace game
