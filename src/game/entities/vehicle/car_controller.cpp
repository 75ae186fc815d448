/*
 * Turns requests from the rest of the game into calls on the vehicle, the view, the exhaust and
 * the sounds. Results come back through DriveStateChanged, and OnDriveStateChanged then sets lamps
 * and exhaust to match. A trailer is a CarController too, so control, drive state and hits reach
 * it by calling the same method on it. The three animation runners are made once in the
 * constructor and handed to the animation manager whenever they are needed. Scheduled calls and
 * subscriptions hold a bare `this`, and Dispose has to end them.
 */
#include "game/entities/vehicle/car_controller.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "base/content_names.hpp"
#include "engine/animation/animation_library.hpp"
#include "engine/animation/animation_manager.hpp"
#include "engine/animation/key_frame_animation.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/entity_factory.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/car_emitter.hpp"
#include "game/entities/vehicle/car_view.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/services/frame_tick_service.hpp"
#include "game/services/named_entity_registry.hpp"

namespace game {
namespace {

constexpr TimeSpan kHitDuration = TimeSpan::FromSeconds(1);
constexpr TimeSpan kHitFlash = TimeSpan::FromMilliseconds(34);
constexpr TimeSpan kSignalMemory = TimeSpan::FromSeconds(3);
/// A trailer is drawn above its tractor's coupling.
constexpr float kTrailerDepthStep = 10;

/// Holds the car opaque for as long as a hit lasts.
AnimationPtr<float> GetHitAnimation() {
    // Built on the first call and shared by all cars; each car's runner plays it separately. Both
    // key frames are 1, so its real use is as a one-second timer whose end runs EndHit.
    static const AnimationPtr<float> animation =
        MakeAnimation(kHitDuration, RepeatMode::Once, EasedFloatKeyFrame(1, TimeOffset::FromPercent(0)),
                      EasedFloatKeyFrame(1, TimeOffset::FromPercent(100)));
    return animation;
}

// An unknown name and an entity without a Vehicle end in the same exception, whose message gives
// the level path.
Vehicle& FindPlacedVehicle(std::string_view name) {
    const auto entity = NamedEntityRegistry::Instance->TryGet(name);
    Vehicle* vehicle = entity ? entity->Get<Vehicle>() : nullptr;
    if (!vehicle) {
        throw std::runtime_error(fmt::format("{}: there is no trailer \"{}\" to hitch",
                                             GameManager::Instance->GetLevelPath(), name));
    }
    return *vehicle;
}

}  // namespace

CarController::CarController(TransformComponent& transform, const ObjectTemplate& definition, CarView& view,
                             Vehicle* vehicle, CarEmitter* emitter, TimeSource timeSource)
    : EntityComponent(Key),
      transform_(transform),
      definition_(definition),
      view_(view),
      vehicle_(vehicle),
      emitter_(emitter),
      timeSource_(std::move(timeSource)),
      sounds_(definition) {
    if (vehicle_) {
        lifetime_ +=
            vehicle_->DriveStateChanged.Subscribe([this](DriveState state) { OnDriveStateChanged(state); });
    }
    transform_.Carry(view_.GetRoot(), lifetime_);
    // Has to come before SetControlled, which stops standbyRunner_.
    CreateRunners();
    // Every car starts as one that the player has just left.
    controlled_ = true;
    // SetControlled returns early when nothing changes, so the flag is raised first to make the
    // whole release path run.
    SetControlled(false);
}

// The standby and lights runners both write the lamp opacity through setLamps. The hit and lights
// runners also act when they finish: one ends the hit, the other calls LightsOff.
void CarController::CreateRunners() {
    using Instance = AnimationInstance<float>;
    const AnimationLibrary& library = *EngineServices::AnimationLibrary;
    const auto setLamps = [this](float opacity) { view_.SetLightOpacity(opacity); };

    hitRunner_ = std::make_shared<Instance>(
        GetHitAnimation(), [this](float fade) { view_.SetFade(fade); }, [this] { EndHit(); });
    standbyRunner_ = std::make_shared<Instance>(library.Get<float>("car_standby"_animation), setLamps);
    lightsRunner_ = std::make_shared<Instance>(library.Get<float>("car_lights_on"_animation), setLamps,
                                               [this] { LightsOff(); });
    // Their callbacks use this controller, so the runners are tied to lifetime_, which Dispose
    // clears.
    for (const Runner& runner : {hitRunner_, standbyRunner_, lightsRunner_})
        lifetime_ += StopOnRelease(runner);
}

void CarController::Dispose() {
    lifetime_.Clear();
    // These two subscriptions come and go during play and are kept outside lifetime_, so they need
    // their own reset.
    engineSoundUpdates_.Reset();
    pendingHitEnd_.Reset();
    sounds_.StopEngine();
    sounds_.StopSignal();
}

bool CarController::IsVisible() const {
    return view_.IsVisible();
}

void CarController::SetVisible(bool visible) {
    view_.SetVisible(visible);
    if (vehicle_) vehicle_->SetEnabled(visible);
}

// Giving the car to the player does not start the engine. SetEngineOn does that, and it needs
// controlled_ to be set already.
void CarController::SetControlled(bool controlled) {
    if (controlled == controlled_) return;
    controlled_ = controlled;
    // The player and the computer exclude each other, and each setter switches the other off. This
    // cannot loop, because both store their new flag before the call and return early on an
    // unchanged value.
    if (controlled) SetComputerDriven(false);
    if (vehicle_) vehicle_->SetPlayerControlled(controlled);
    if (controlled) {
        EngineServices::AnimationManager->Add(standbyRunner_);
    } else {
        standbyRunner_->Stop();
        SetThrottle(0);
    }
    // The trailer follows in both directions, and through its own call so does anything hitched
    // behind it.
    if (CarController* trailer = GetTrailerController()) trailer->SetControlled(controlled);
    if (!controlled) {
        SetEngineOn(false);
        SetActive(false);
    }
    if (controlled) {
        engineSoundUpdates_ = FrameTickService::Instance->Tick.Subscribe([this] { UpdateEngineSound(); });
    } else {
        engineSoundUpdates_.Reset();
    }
}

void CarController::UpdateEngineSound() {
    sounds_.UpdateEngineSound(GetSpeed(), vehicle_ ? vehicle_->GetTopSpeed() : 0);
}

void CarController::SetComputerDriven(bool computerDriven) {
    if (computerDriven == computerDriven_) return;
    computerDriven_ = computerDriven;
    if (computerDriven) SetControlled(false);
    if (vehicle_) vehicle_->SetPlayerOnlyCollision(computerDriven);
}

float CarController::GetSteering() const {
    return vehicle_ ? vehicle_->GetSteering() / kFullLockDegrees : 0;
}

// A steering value of 0.5 gives 22.5 degrees. The view's wheels turn even without a vehicle,
// though GetSteering then still reads 0.
void CarController::SetSteering(float steering) {
    if (vehicle_) vehicle_->SetSteering(steering * kFullLockDegrees);
    view_.SetWheelAngle(steering * kFullLockDegrees);
}

float CarController::GetThrottle() const {
    return vehicle_ ? vehicle_->GetThrottle() : 0;
}

void CarController::SetThrottle(float throttle) {
    if (!vehicle_) return;
    vehicle_->SetThrottle(throttle);
    // Only the step from inactive to active is made here; a throttle of 0 does not put an active
    // car to sleep.
    if (throttle != 0 && !IsActive()) SetActive(true);
}

DriveState CarController::GetDriveState() const {
    return vehicle_ ? vehicle_->GetDriveState() : DriveState::Inactive;
}

void CarController::SetActive(bool active) {
    if (vehicle_) vehicle_->SetActive(active);
}

float CarController::GetAccelerationRate() const {
    return vehicle_ ? vehicle_->GetAccelerationRate() : 0;
}

float CarController::GetBrakeRate() const {
    return vehicle_ ? vehicle_->GetBrakeRate() : 0;
}

void CarController::SetBrakeRate(float rate) {
    if (vehicle_) vehicle_->SetBrakeRate(rate);
}

float CarController::GetSpeed() const {
    // The length of the whole velocity: never negative, and sideways sliding counts too.
    return vehicle_ ? vehicle_->GetLinearVelocity().Length() : 0;
}

float CarController::GetForwardSpeed() const {
    return vehicle_ ? vehicle_->GetForwardSpeed() : 0;
}

void CarController::SetForwardSpeed(float speed) {
    // Replaces the whole velocity, so any sideways movement is lost. A negative speed sends the
    // car backward.
    if (vehicle_) vehicle_->GetBody().SetLinearVelocity(ToB2(vehicle_->GetForward() * speed));
}

float CarController::GetHeading() const {
    return vehicle_ ? vehicle_->GetRotation() : transform_.GetRotation();
}

Vector2 CarController::GetBodyPosition() const {
    // The vehicle already works in metres; only the transform needs converting.
    return vehicle_ ? vehicle_->GetPosition() : ToMetres(transform_.GetPosition());
}

float CarController::GetLength() const {
    return vehicle_ ? vehicle_->GetLength() : 0;
}

// Converts back to what the record holds, display units and degrees: a heading of half pi becomes
// 90.
LevelObjectRecord CarController::BuildPlacementRecord() const {
    const Vector2 position = ToDisplayUnits(GetBodyPosition());
    return {.name = name_,
            .templateName = name_,
            .kind = LevelObjectKind::Car,
            .x = position.x,
            .y = position.y,
            .rotation = MathHelper::ToDegrees(GetHeading())};
}

void CarController::OnDriveStateChanged(DriveState state) {
    // Starts from dark, so the rear lamps have to be raised after this line.
    view_.SetLightOpacity(0);
    // A standby animation left running would keep writing the lamp opacity over what is set below.
    if (state != DriveState::Standing) standbyRunner_->Stop();
    if (state == DriveState::Braking || state == DriveState::Reversing) {
        view_.SetRearLampColor(state == DriveState::Braking ? CarView::kBrakeColor
                                                            : CarView::kReversingColor);
        view_.SetRearLampOpacity(1);
    }
    if (state == DriveState::Inactive) view_.SetLightsVisible(false);
    if (emitter_) emitter_->SetEmitting(state != DriveState::Inactive);
    if (CarController* trailer = GetTrailerController()) trailer->OnDriveStateChanged(state);
}

// Either path ends in EndHit after kHitDuration: through the runner with a flash, through the
// scheduler without one.
void CarController::SetHit(bool flash) {
    hit_ = true;
    if (flash) {
        view_.ShowOverlay(kHitFlash);
        EngineServices::AnimationManager->Add(hitRunner_);
    } else {
        pendingHitEnd_ = EngineServices::Scheduler->After(kHitDuration, [this] { EndHit(); });
    }
    if (CarController* trailer = GetTrailerController()) trailer->SetHit(flash);
}

// Ends the hit on this car alone; a trailer has its own runner or scheduled call.
void CarController::EndHit() {
    hit_ = false;
    view_.SetFade(1);
}

void CarController::ResetHit() {
    EndHit();
    // Either kind of end may be pending, so both are cancelled. Otherwise an old one could cut the
    // next hit short.
    hitRunner_->Stop();
    pendingHitEnd_.Reset();
    if (CarController* trailer = GetTrailerController()) trailer->ResetHit();
}

void CarController::SetEngineOn(bool on) {
    // Stored before the check, so a car that nobody controls remembers the request but stays
    // silent.
    engineOn_ = on;
    if (!on || !controlled_) return StopEngine();
    if (IsActive()) return StartEngineLoop();
    SetActive(true);
    StartEngine();
}

// Leaves engineOn_ alone so that Resume can restart the loop. A sounding signal is ended for good,
// and one that is not sounding is skipped so that its stop time is not renewed.
void CarController::Pause() {
    StopEngine();
    if (signalOn_) StopSignal();
}

void CarController::Resume() {
    if (engineOn_ && controlled_) StartEngineLoop();
}

void CarController::StartSignal() {
    signalOn_ = true;
    ShareSignalWithTrailer();
    sounds_.StartSignal();
}

void CarController::StopSignal() {
    signalOn_ = false;
    // Without a time source no stop time is kept, and the signal counts as recent only while it
    // sounds.
    if (timeSource_) lastSignalStop_ = timeSource_();
    ShareSignalWithTrailer();
    sounds_.StopSignal();
}

// Copies the state and starts no sound, so the signal is heard once while IsSignalRecent answers
// alike for both.
void CarController::ShareSignalWithTrailer() {
    CarController* trailer = GetTrailerController();
    if (!trailer) return;
    trailer->signalOn_ = signalOn_;
    trailer->lastSignalStop_ = lastSignalStop_;
}

bool CarController::IsSignalRecent() const {
    // A signal stopped at 10 s is still recent at 12.9 s, but no longer at 13 s.
    return signalOn_ || (lastSignalStop_ && timeSource_ && timeSource_() - *lastSignalStop_ < kSignalMemory);
}

void CarController::LightsOn() {
    // A second call during the alarm does nothing, so the animation is not restarted.
    if (lightsOn_ || definition_.isTrailer) return;
    sounds_.PlayLightSwitch();
    view_.SetLampColor(CarView::kLampColor);
    EngineServices::AnimationManager->Add(lightsRunner_);
    lightsOn_ = true;
}

void CarController::LightsOff() {
    lightsOn_ = false;
    // An active car still needs its lamps, so they are hidden only on an inactive one.
    if (!IsActive()) view_.SetLightsVisible(false);
}

// Null when nothing is hitched and also when the trailer's entity has gone. The pointer does not
// keep the trailer alive, so fetch it again for each use.
CarController* CarController::GetTrailerController() const {
    const EntityPtr trailer = GetTrailer();
    return trailer ? trailer->Get<CarController>() : nullptr;
}

void CarController::AttachTrailer(std::string_view name) {
    if (!vehicle_) return;
    const ObjectTemplate* definition = GameManager::Instance->GetObjectTemplates().TryGet(name);
    b2Body* angleGiver = nullptr;
    if (!definition) {
        // Throws before the present trailer is touched, so a wrong name leaves that one hitched.
        const Vehicle& placed = FindPlacedVehicle(name);
        definition = &placed.GetDefinition();
        angleGiver = &placed.GetBody();
    }
    // An earlier trailer's angle takes precedence over a placed car's. It must be looked up before
    // DetachTrailer, after which GetTrailerController finds nothing.
    if (const CarController* previous = GetTrailerController()) angleGiver = &previous->vehicle_->GetBody();
    DetachTrailer();

    LevelObjectRecord record = vehicle_->BuildTowedPlacement(*definition, angleGiver);
    record.name = kTrailerName;
    // A tractor at depth 20 gets its trailer at depth 30.
    trailer_ = EntityFactory::CreateCar(*definition, &record, transform_.GetDepth() + kTrailerDepthStep,
                                        timeSource_);
    CarController& trailer = *GetTrailerController();
    // Like any new car the trailer starts out released, so it has to be taken over here.
    trailer.SetControlled(true);
    vehicle_->AttachTrailer(*trailer.vehicle_, definition->hitchOffset);
}

void CarController::DetachTrailer() {
    if (CarController* trailer = GetTrailerController()) {
        trailer->SetVisible(false);
        trailer->SetControlled(false);
        // vehicle_ needs no check: AttachTrailer returns early without one, so no trailer could
        // exist.
        vehicle_->DetachTrailer();
    }
    // Comes last, because the calls above reach the trailer through this reference.
    trailer_.reset();
}

}  // namespace game
