/*
 * Sets up one play of a level, advances it in fixed steps and tears it down again. Start makes the
 * helpers before the objects that need them and fires the start trigger last, when there are cars
 * to select. Step turns frame time into calls of TakeStep, which moves physics and traffic before
 * it lets the objectives judge the result. The triggers and contact rules hold a reference to the
 * run and act on its state, its paused flag and its current car.
 */
#include "game/level/run/level_play_state.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/log.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/disposable_tracker.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/graphics_utility.hpp"
#include "engine/scene/scene_view.hpp"
#include "framework/game/game.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/entities/bodies/polygon_body_component.hpp"
#include "game/entities/entity_factory.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/level/run/contact_rules.hpp"
#include "game/level/run/level_objectives.hpp"
#include "game/physics/physics_world_component.hpp"
#include "game/physics/shape_body_builder.hpp"
#include "game/physics/traffic/traffic_manager.hpp"
#include "game/services/named_entity_registry.hpp"

namespace game {
namespace {

constexpr char kCameraName[] = "Level";
/// Beneath the user interface.
constexpr int kCameraDrawOrder = 0;

PlayerStats& Stats() {
    return GameManager::Instance->GetPlayerStats();
}

// Never returns, so callers can use the pointer they have just checked without another branch.
[[noreturn]] void ThrowMissing(std::string_view what, std::string_view name) {
    throw std::runtime_error(
        fmt::format("{}: there is no {} \"{}\"", GameManager::Instance->GetLevelPath(), what, name));
}

/// Widens a span about its middle.
void GrowTo(int& start, int& length, int least) {
    // A span from 100 with length 200 that must reach 800 starts at 100 + 100 - 400 = -200 and
    // ends at 600, so its middle stays at 200. Integer halves can shift the middle by half a unit
    // when a length is odd.
    if (length >= least) return;
    start += length / 2 - least / 2;
    length = least;
}

}  // namespace

// Both are defaulted here because the unique_ptr members hold classes that the header only
// declares, and they must be complete where the members are destroyed.
LevelPlayState::LevelPlayState() = default;
LevelPlayState::~LevelPlayState() = default;

void LevelPlayState::Start(DriveInput* input, const std::optional<RaceStart>& race) {
    if (state_ != RunState::Created) {
        throw std::logic_error(fmt::format("A run cannot start in state {}", static_cast<int>(state_)));
    }
    CreateLevelCamera();
    input_ = input;
    hasTargetSpec_ = race.has_value();
    // Step does nothing while this is set, so the level stands still after Start until someone
    // unpauses it.
    paused_ = true;
    clock_ = {};
    accumulator_ = {};
    stepCount_ = 0;
    checkpoint_.reset();
    bodyBuilder_ = std::make_unique<ShapeBodyBuilder>(this);
    contacts_ = std::make_unique<ContactRules>(*this);
    // Raises StateChanged before the objectives, the traffic and the level's objects are made, so
    // its handlers cannot count on them.
    SetState(RunState::Running);

    ResetCounters();
    ComputeBounds();
    objectives_ = std::make_unique<LevelObjectives>(*this);
    objectives_->RegisterObjectives();
    // Must precede the spawning, because SpawnLanes adds its lanes to this manager.
    traffic_ = std::make_unique<TrafficManager>(*this);
    SpawnLevelObjects();
    if (race) objectives_->ChooseStartSpot(*race);
    objectives_->FireStartTrigger();

    // AdvanceStage raises NextStage only for later stages, so the first one is announced here.
    NextStage.Raise(0);
    Stepped.Raise(clock_);
}

void LevelPlayState::CreateLevelCamera() {
    levelCamera_ = std::make_unique<SceneView>(kCameraName, EngineServices::Game->GetGraphicsDevice());
    levelCamera_->GetCamera().SetUniformScale(DisplayMetrics::ViewScale);
    levelCamera_->SetDrawOrder(kCameraDrawOrder);
    EngineServices::GraphicsUtility->AddView(levelCamera_.get());
}

void LevelPlayState::ResetCounters() {
    const LevelData& level = GameManager::Instance->GetLevelData();
    stageTotal_ = static_cast<int>(level.captions.size());
    stageIndex_ = 0;
    // Only coins count towards the total. A level with five coins and one compass has a total of
    // 5.
    pickupsTotal_ =
        static_cast<int>(std::ranges::count_if(level.placements, [](const LevelObjectRecord& record) {
            return record.kind == LevelObjectKind::Pickup && record.templateName == level_format::kPickupCoin;
        }));
    // Comes after the total is set, so that a handler of PickupsChanged reads two numbers that
    // belong together.
    SetPickupsLeft(pickupsTotal_);
}

void LevelPlayState::ComputeBounds() {
    bounds_ = GameManager::Instance->GetLevelData().bounds;
    GrowTo(bounds_.x, bounds_.width, DisplayMetrics::ViewWidth);
    GrowTo(bounds_.y, bounds_.height, DisplayMetrics::ViewHeight);
}

// Does nothing before Start or on a second call. A lost or finished run passes through Running on
// its way to Created, so handlers of StateChanged may see two changes.
void LevelPlayState::Stop() {
    if (state_ == RunState::Created) return;
    Resume();
    ReleaseLevel();
    bodyBuilder_->Reset();
    bodyBuilder_.reset();
    // The camera is still there when StateChanged is raised, but traffic, body builder and current
    // car are already gone.
    SetState(RunState::Created);
    EngineServices::GraphicsUtility->RemoveView(levelCamera_.get());
    levelCamera_.reset();
    input_ = nullptr;
}

void LevelPlayState::SetTraffic(std::unique_ptr<TrafficManager> traffic) {
    traffic_ = std::move(traffic);
}

void LevelPlayState::ReleaseLevel() {
    if (traffic_) traffic_->Dispose();
    traffic_.reset();
    GameManager::Instance->GetLevelData().SetLayerSet(nullptr);
    EngineServices::DisposableTracker->DisposeAll();
    NamedEntityRegistry::Instance->Clear();
    spawnedA_.clear();
    spawnedB_.clear();
    objectives_.reset();
    contacts_.reset();
    PhysicsWorldComponent::Instance->ResetState();
    // Cleared directly, so CurrentCarChanged is not raised when a run ends.
    currentCar_ = nullptr;
    currentCarEntity_.reset();
}

void LevelPlayState::Step(const GameTime& frameTime) {
    // A race goes on behind its result, so that the ghost can drive to its end.
    if (paused_ || state_ == RunState::Created || (state_ != RunState::Running && !hasTargetSpec_)) return;

    const TimeSpan length = DoubleStep ? FixedStep * 2 : FixedStep;
    // A long frame counts as one step at most, which keeps the remainder from piling up. With a
    // step of 10 ms and 6 ms left over, a frame of 50 ms adds 10, one step is taken and 6 ms
    // remain.
    accumulator_ += std::min(frameTime.elapsed, length);
    if (accumulator_ < length) return;
    accumulator_ -= length;
    TakeStep(length);
}

void LevelPlayState::TakeStep(TimeSpan length) {
    clock_ = {clock_.total + length, length};
    ++stepCount_;
    // Speed times the length of the step: 5 units per second over 0.02 s adds 0.1. Nothing is
    // added without a car.
    if (currentCar_) Stats().floatStat += length.GetTotalSeconds() * currentCar_->GetSpeed();

    const Vector2 centre = GetViewCentre();
    // Physics and traffic both get the view centre before they update, so they work with the same
    // one in this step.
    PhysicsWorldComponent::Instance->SetViewCentre(centre.x, centre.y);
    traffic_->SetViewCentre(centre.x, centre.y);
    PhysicsWorldComponent::Instance->Update(clock_);
    traffic_->Update(clock_);
    bodyBuilder_->Update(length);
    // A contact of this very step may have ended or interrupted the run; it cannot be won on top of that.
    if (state_ == RunState::Running && !paused_) objectives_->Evaluate();
    contacts_->CheckTargetArea();
    Stepped.Raise(clock_);
}

void LevelPlayState::SetState(RunState state) {
    if (state == state_) return;
    // The new state is stored before the event, so a handler that asks GetState gets the new one.
    const RunState old = std::exchange(state_, state);
    LogInfo("The run goes from state {} to {}", static_cast<int>(old), static_cast<int>(state));
    StateChanged.Raise(old, state);
}

void LevelPlayState::Resume() {
    paused_ = false;
    SetState(RunState::Running);
}

// Zero before Start and after Stop, when there is no camera.
Vector2 LevelPlayState::GetViewCentre() const {
    return levelCamera_ ? levelCamera_->GetCamera().GetPosition() : Vector2::Zero;
}

void LevelPlayState::SetCurrentCar(CarController* car) {
    if (car == currentCar_) return;
    currentCar_ = car;
    CurrentCarChanged.Raise(car);
}

// The entity must have a CarController; nothing is checked here. Control is given before
// CurrentCarChanged is raised, so handlers meet a car that is already controlled.
void LevelPlayState::HandOver(const EntityPtr& car) {
    currentCarEntity_ = car;
    CarController* controller = car->Get<CarController>();
    controller->SetControlled(true);
    SetCurrentCar(controller);
}

// Selecting the car that is already driven switches its control off and on and raises CarSelected,
// but not CurrentCarChanged.
void LevelPlayState::SelectCar(std::string_view name) {
    if (currentCar_) currentCar_->SetControlled(false);
    const EntityPtr car = NamedEntityRegistry::Instance->TryGet(name);
    if (!car || !car->Get<CarController>()) ThrowMissing("car", name);
    HandOver(car);
    CarSelected.Raise();
}

void LevelPlayState::ReplaceCar(std::string_view templateName) {
    if (!currentCar_) ThrowMissing("car to replace with", templateName);
    currentCar_->SetControlled(false);
    const ObjectTemplate* definition = GameManager::Instance->GetObjectTemplates().TryGet(templateName);
    if (!definition) ThrowMissing("vehicle template", templateName);
    // Taken while the old car still exists. With only the template name changed, the new car takes
    // over the rest of its placement.
    LevelObjectRecord record = currentCar_->BuildPlacementRecord();
    record.templateName = templateName;
    // The trailer stays where it is, and must not hold on to the car that goes.
    currentCar_->DetachTrailer();
    currentCarEntity_->Dispose();
    // Forgets the disposed car, so that SetCurrentCar sees a change even if the new controller
    // were to get the same address.
    currentCar_ = nullptr;
    currentCarEntity_ = nullptr;
    HandOver(EntityFactory::CreateCar(*definition, &record, 0, [this] { return clock_.total; }));
    currentCar_->SetEngineOn(true);
    currentCar_->SetVisible(true);
}

EntityPtr LevelPlayState::CreateCar(const LevelObjectRecord& record, float depth) {
    const ObjectTemplate* definition =
        GameManager::Instance->GetObjectTemplates().TryGet(record.templateName);
    if (!definition) ThrowMissing("vehicle template", record.templateName);
    // The callback captures this run and reads its clock at each call, so the run must outlive any
    // use of it by the car.
    return EntityFactory::CreateCar(*definition, &record, depth, [this] { return clock_.total; });
}

void LevelPlayState::SetPickupsLeft(int count) {
    pickupsLeft_ = count;
    PickupsChanged.Raise();
}

void LevelPlayState::AdvanceStage() {
    // A rule may say that a stage is done after the last one was: there is no such stage to count.
    if (stageIndex_ >= stageTotal_) return;
    // With three stages and index 2, this raises StageReached(2), the index becomes 3 and no
    // NextStage follows. A further call returns at the check above.
    StageReached.Raise(stageIndex_);
    PlayerStats::Add(Stats().stagesCompleted);
    if (++stageIndex_ < stageTotal_) NextStage.Raise(stageIndex_);
    AudioManager::Instance->Play(SoundNames::kStageDone);
}

void LevelPlayState::ConfirmParked() {
    if (!currentCar_ || currentCar_->GetDriveState() != DriveState::Standing) return;
    // Handing the car over anew makes its lamps flash, as they do until it next moves.
    currentCar_->SetControlled(false);
    currentCar_->SetControlled(true);
    currentCar_->SetEngineOn(true);
    if (state_ != RunState::Finished) currentCar_->SetVisible(true);
    PlayerStats::Add(Stats().carsParked);
    CarParked.Raise(*currentCar_);
}

void LevelPlayState::CheckHalted() {
    if (state_ == RunState::Finished || !currentCar_) return;
    const DriveState drive = currentCar_->GetDriveState();
    // A lost run still gets this event; only a finished one, or one without a car, does not.
    if (drive == DriveState::Standing || drive == DriveState::Inactive) CarHalted.Raise();
}

LevelPlayState::Pose LevelPlayState::Pose::Of(const CarController& car) {
    return {car.GetBodyPosition(), car.GetHeading(), car.IsActive()};
}

// A pose holds no speed, so the vehicle is stopped after the move instead of carrying its old
// motion to the new place.
void LevelPlayState::Pose::ApplyTo(CarController& car) const {
    Vehicle& vehicle = *car.GetVehicle();
    vehicle.Teleport(position.x, position.y, rotation);
    vehicle.SetActive(active);
    vehicle.StopMotion();
}

// Replaces any earlier checkpoint. Without a trailer the second pose stays empty, which
// RestoreCheckpoint takes as a sign to work one out.
void LevelPlayState::SaveCheckpoint() {
    if (!currentCar_) return;
    checkpoint_ = {Pose::Of(*currentCar_), std::nullopt};
    if (const CarController* trailer = currentCar_->GetTrailerController())
        checkpoint_->trailer = Pose::Of(*trailer);
}

bool LevelPlayState::RestoreCheckpoint() {
    if (!checkpoint_ || !currentCar_) return false;
    // Set directly to skip the event. The paused flag is left as it is, so a paused run stays
    // paused.
    state_ = RunState::Running;
    currentCar_->ResetHit();
    checkpoint_->car.ApplyTo(*currentCar_);
    if (CarController* trailer = currentCar_->GetTrailerController()) {
        // A trailer hitched since the checkpoint goes straight behind the car.
        const LevelObjectRecord behind =
            currentCar_->GetVehicle()->BuildTowedPlacement(trailer->GetTemplate(), nullptr);
        // The placement is in display units while a pose is in metres, hence the conversion. The
        // trailer gets the car's saved heading and keeps its present active flag.
        const Pose inLine{ToMetres(Vector2(behind.x, behind.y)), checkpoint_->car.rotation,
                          trailer->IsActive()};
        checkpoint_->trailer.value_or(inLine).ApplyTo(*trailer);
    }
    return true;
}

// An entity of that name wins over a lane, even if it has no polygon body and so nothing is
// switched. An unknown name is ignored. It needs a run in progress, since the lane search uses the
// traffic manager.
void LevelPlayState::SetObjectEnabled(std::string_view name, bool enabled) {
    if (const EntityPtr entity = NamedEntityRegistry::Instance->TryGet(name)) {
        if (auto* body = entity->Get<PolygonBodyComponent>()) body->SetEnabled(enabled);
    } else if (TrafficLane* lane = traffic_->FindLane(name)) {
        lane->active = enabled;
    }
}

}  // namespace game
