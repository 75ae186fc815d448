/*
 * Picks a car's sound names from its template and plays them by name through the audio manager.
 * Starting the engine plays the starter and schedules the loop for when the starter's duration has
 * passed; from then on a per-frame update moves the loop's pitch and volume with the speed. Two
 * flags and the pending subscription record what this car has started, and the stop methods
 * consult them before they silence a name.
 */
#include "game/entities/vehicle/car_sounds.hpp"

#include <cmath>
#include <utility>

#include "base/random_source.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "game/entities/vehicle/vehicle_models.hpp"

namespace game {
namespace {

constexpr float kEngineVolume = 0.6f;
constexpr float kVolumePerOctave = 0.2f;
constexpr double kGearCount = 3;
constexpr float kLowestPitch = -0.5f;
// The share of the gap to the target pitch that one frame closes.
constexpr float kRiseShare = 0.5f;
constexpr float kFallShare = 0.01f;

struct ModelSounds {
    std::string_view model;
    std::string_view signal;
    // Stays empty for a model without a horn, which PlayHorn tests for.
    std::string_view horn = {};
};

constexpr ModelSounds kModelSounds[] = {
    {vehicle_models::kEmergency, SoundNames::kSignalSiren},
    {vehicle_models::kIceCream, SoundNames::kSignalChimes},
    {vehicle_models::kTruck, SoundNames::kSignalTruck, SoundNames::kHornTruck},
    {vehicle_models::kBus, SoundNames::kSignalBus, SoundNames::kHornBus},
    {vehicle_models::kSemi, SoundNames::kSignalSemi, SoundNames::kHornSemi},
};

const char* EitherOf(const char* first, const char* second) {
    return RandomSource::Shared().NextBool() ? first : second;
}

}  // namespace

CarSounds::CarSounds(const ObjectTemplate& definition) {
    SetUpSounds(definition);
}

// Call it while nothing plays: the stop methods use the names held at that moment, so a change
// midway would leave the old loop running.
void CarSounds::SetUpSounds(const ObjectTemplate& definition) {
    const SoundVariant kind = EngineKindFromName(definition.note);
    engineLoopSound_ = SoundNames::GetSecondName(kind);
    starterSound_ = SoundNames::GetFirstName(kind);
    signalSound_ = SoundNames::kSignalCar;
    hornSound_ = {};
    for (const ModelSounds& sounds : kModelSounds) {
        if (sounds.model != definition.modelName) continue;
        signalSound_ = sounds.signal;
        hornSound_ = sounds.horn;
        break;
    }
    if (definition.modelName == vehicle_models::kSaloon) {
        hornSound_ = EitherOf(SoundNames::kHornCar1, SoundNames::kHornCar2);
    }
    // After the horn: both draw from the shared generator, in this order.
    lightSwitchSound_ = EitherOf(SoundNames::kAlarm1, SoundNames::kAlarm2);
}

SoundVariant CarSounds::EngineKindFromName(std::string_view name) {
    // The variants are numbered from zero without gaps, and a null name ends the list.
    for (int value = 0; const char* known = SoundNames::GetVariantName(SoundVariant{value}); ++value) {
        const SoundVariant variant{value};
        if (name == known) return variant == SoundVariant::Bus ? SoundVariant::Truck : variant;
    }
    return SoundVariant::Petrol;
}

float CarSounds::NextEnginePitch(float pitch, float speed, float topSpeed) {
    // At 15 of 30 this gives 1.5 gears, so 0.5 within the gear and a target of 0; from -0.5 the
    // pitch then rises to -0.25 in one frame. A top speed of zero cannot be divided by and takes
    // the lowest target.
    const double withinGear = topSpeed > 0 ? std::fmod(double{speed} / topSpeed * kGearCount, 1.0) : 0;
    const float gap = kLowestPitch + static_cast<float>(withinGear) - pitch;
    return pitch + gap * (gap > 0 ? kRiseShare : kFallShare);
}

void CarSounds::StartEngine() {
    AudioManager::Instance->Play(starterSound_);
    pendingStart_ = EngineServices::Scheduler->After(AudioManager::Instance->GetDuration(starterSound_),
                                                     [this] { StartEngineLoop(); });
}

void CarSounds::StartEngineLoop() {
    // The flag makes a repeated call harmless, whether it comes from the scheduler or directly.
    if (std::exchange(engineLoopPlaying_, true)) return;
    AudioManager::Instance->Play(engineLoopSound_, true);
    AudioManager::Instance->SetVolume(engineLoopSound_, kEngineVolume);
}

void CarSounds::StopEngine() {
    if (pendingStart_.IsConnected()) AudioManager::Instance->Stop(starterSound_);
    // Without the reset, the scheduled call would start the loop after the engine was stopped.
    pendingStart_.Reset();
    if (std::exchange(engineLoopPlaying_, false)) AudioManager::Instance->Stop(engineLoopSound_);
}

void CarSounds::UpdateEngineSound(float speed, float topSpeed) const {
    if (!engineLoopPlaying_) return;
    const float pitch = AudioManager::Instance->GetPitch(engineLoopSound_);
    AudioManager::Instance->SetPitch(engineLoopSound_, NextEnginePitch(pitch, speed, topSpeed));
    // Uses the pitch from before this frame's step: 0.5 gives a volume of 0.7, and -0.5 gives 0.5.
    AudioManager::Instance->SetVolume(engineLoopSound_, kEngineVolume + pitch * kVolumePerOctave);
}

void CarSounds::StartSignal() {
    signalPlaying_ = true;
    AudioManager::Instance->Play(signalSound_, true);
}

void CarSounds::StopSignal() {
    if (std::exchange(signalPlaying_, false)) AudioManager::Instance->Stop(signalSound_);
}

void CarSounds::PlayHorn() const {
    if (!hornSound_.empty()) AudioManager::Instance->Play(hornSound_);
}

void CarSounds::PlayLightSwitch() const {
    AudioManager::Instance->Play(lightSwitchSound_);
}

}  // namespace game
