#include "game/physics/replay/replay_recorder.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/files.hpp"
#include "engine/animation/animation_handle.hpp"
#include "engine/text/localization_manager.hpp"
#include "framework/files/private_store.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/entity_factory.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/vehicle/car_view.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/replay/recording_format.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/services/social/social_profile.hpp"

namespace game {
namespace {

constexpr const char* kUploadFile = "upload.rec";

// The ghost's front wheels turn towards the headings to come.
constexpr int kLookAheadSamples = 3;
constexpr float kSteeringGain = 8;
constexpr float kSteeringSmoothing = 0.3f;

// The ghost all but vanishes where it would hide the player's car.
constexpr float kFadeDistance = 150;  // display units
constexpr float kNearOpacity = 0.05f;
constexpr float kFarOpacity = 0.9f;
constexpr TimeSpan kFadeOutTime = TimeSpan::FromMilliseconds(1250);

/// A server may name any car, so one that is not in the catalogue becomes its first.
const ObjectTemplate& FindGhostTemplate(std::string_view carName) {
    const CarCatalog& cars = ProfileRoot::Cars();
    const CarCatalogEntry* entry = cars.FindById(carName);
    const std::string& id = (entry ? *entry : *cars.GetEntries().front()).GetId();
    const ObjectTemplate* definition = GameManager::Instance->GetObjectTemplates().TryGet(id);
    if (!definition) throw std::runtime_error("The object templates have no car named " + id);
    return *definition;
}

}  // namespace

void ReplayRecorder::BeginRecording(const RunChoice& choice, int levelNumber, LevelPlayState& run) {
    EndRecording();
    recordedRun_ = &run;
    recording_ += run.Stepped.Subscribe([this] { OnRecordedStep(); });
    recording_ += run.StateChanged.Subscribe(
        [this](RunState previous, RunState state) { OnRecordedStateChanged(previous, state); });

    const CarController& car = *run.GetCurrentCar();
    current_.Start(choice, levelNumber, car.GetTemplate().name);
    current_.socialUserId = SocialProfile::Instance->GetUserId();
    current_.playerId = LeaderboardService::Instance->GetPlayerId();
    current_.Sample(car.GetTransform());
}

void ReplayRecorder::OnRecordedStep() {
    if (recordedRun_->GetState() != RunState::Running || current_.IsFull()) {
        EndRecording();
        return;
    }
    current_.Sample(recordedRun_->GetCurrentCar()->GetTransform());
}

void ReplayRecorder::OnRecordedStateChanged(RunState, RunState state) {
    if (state != RunState::Running) EndRecording();
}

void ReplayRecorder::EndRecording() {
    if (!recordedRun_) return;
    if (recordedRun_->GetState() == RunState::Finished) previous_ = std::exchange(current_, {});
    recording_.Clear();
    recordedRun_ = nullptr;
}

void ReplayRecorder::BeginGhostRun(std::shared_ptr<const PathRecording> recording, LevelPlayState& run) {
    EndGhostRun();
    ghostRecording_ = std::move(recording);
    ghostRun_ = &run;
    SetUpGhost();
}

void ReplayRecorder::SetUpGhost() {
    const GameServicePlayerPtr& opponent = LevelRunManager::Instance->GetOpponent();
    const bool named = opponent && !opponent->GetDisplayName().empty();
    ghostCar_ = EntityFactory::CreateGhostCar(FindGhostTemplate(ghostRecording_->carName),
                                              named ? opponent->GetDisplayName() : Translate("Rival"_text));
    ghostIndex_ = 0;
    ghostArrived_ = false;
    StepGhost();
    playback_ += ghostRun_->Stepped.Subscribe([this] { OnGhostStep(); });
    playback_ += ghostRun_->StateChanged.Subscribe(
        [this](RunState previous, RunState state) { OnGhostStateChanged(previous, state); });
}

void ReplayRecorder::OnGhostStep() {
    StepGhost();
}

void ReplayRecorder::OnGhostStateChanged(RunState, RunState) {
    // The ghost drives on whatever the run does: a run that does not step leaves it standing.
}

void ReplayRecorder::StepGhost() {
    const int count = ghostRecording_->GetSampleCount();
    if (ghostIndex_ >= count) {
        // A drive that finished at step k holds k samples, the last of them taken a step before the finish:
        // its driver arrives on the step after the one that shows that sample, as the race clock reaches
        // the drive's duration. Arriving a step earlier would end the race with the player's clock a step
        // short of the opponent's time.
        if (count > 0 && !ghostArrived_) {
            ghostArrived_ = true;
            GhostFinished.Raise();
        }
        return;
    }
    const CarController& ghost = *ghostCar_->Get<CarController>();
    const Vector2 position = ghostRecording_->GetPoints()[ghostIndex_];
    ghost.GetTransform().SetPosition(position);
    ghost.GetTransform().SetRotation(ghostRecording_->GetAngles()[ghostIndex_]);
    SteerGhost();

    // The fade-out goes from the ghost as it stood; the fade by distance below lasts only until its first
    // frame.
    if (++ghostIndex_ == count) FadeGhostOut();
    const float distance =
        Vector2::Distance(position, ghostRun_->GetCurrentCar()->GetTransform().GetPosition());
    ghost.GetView().SetFade(std::lerp(kNearOpacity, kFarOpacity, std::min(distance / kFadeDistance, 1.0f)));
}

void ReplayRecorder::SteerGhost() {
    const std::vector<float>& angles = ghostRecording_->GetAngles();
    const int last = std::min(ghostIndex_ + kLookAheadSamples, ghostRecording_->GetSampleCount() - 1);
    float turn = 0;
    for (int index = ghostIndex_ + 1; index <= last; ++index) turn += angles[index] - angles[ghostIndex_];
    ghostSteering_ =
        std::lerp(ghostSteering_, std::clamp(kSteeringGain * turn, -1.0f, 1.0f), kSteeringSmoothing);
    ghostCar_->Get<CarController>()->SetSteering(ghostSteering_);
}

void ReplayRecorder::FadeGhostOut() {
    CarView* view = &ghostCar_->Get<CarController>()->GetView();
    const auto fade = std::make_shared<AnimationHandle>(
        kFadeOutTime,
        [view, from = view->GetFade()](float progress) { view->SetFade(from * (1 - progress)); });
    fade->Start();
    playback_ += Subscription::OnReset([fade] { fade->Stop(); });
}

void ReplayRecorder::EndGhostRun() {
    playback_.Clear();
    if (const EntityPtr ghost = std::move(ghostCar_)) ghost->Dispose();
    ghostRun_ = nullptr;
    ghostRecording_.reset();
}

bool ReplayRecorder::SaveRecording(const PathRecording& recording) {
    return WriteFileAtomically(PrivateStore::GetPath(kUploadFile), recording.WriteTo());
}

std::optional<std::string> ReplayRecorder::OpenUploadFile(const PathRecording& recording) {
    auto bytes = SaveRecording(recording) ? ReadFile(PrivateStore::GetPath(kUploadFile)) : std::nullopt;
    if (!bytes) DeleteUploadFile();
    return bytes;
}

void ReplayRecorder::DeleteUploadFile() {
    if (PrivateStore::Exists(kUploadFile) && !PrivateStore::Delete(kUploadFile))
        LogWarning("Cannot delete {}", kUploadFile);
}

std::shared_ptr<PathRecording> ReplayRecorder::LoadDefaultRecording() {
    auto recording = std::make_shared<PathRecording>();
    const auto bytes = GameManager::Instance->ReadContentFile(recording_format::kDefaultRecordingPath);
    if (!bytes)
        throw std::runtime_error(std::string(recording_format::kDefaultRecordingPath) + " is missing");
    // A file that does not read leaves the recording empty, and logs why.
    recording->ReadFrom(*bytes);
    return recording;
}

}  // namespace game
