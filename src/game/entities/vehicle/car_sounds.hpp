#pragma once

#include <string>
#include <string_view>

#include "base/subscription.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/level/object_template.hpp"

namespace game {

/// The sounds of one car, chosen once from its template, and the state of its engine's sound.
/// Cars of one kind share their sounds by name, so each stops only what it started itself.
class CarSounds {
public:
    explicit CarSounds(const ObjectTemplate& definition);
    CarSounds(const CarSounds&) = delete;
    CarSounds& operator=(const CarSounds&) = delete;

    /// Chooses the five names from the template; the constructor does it once.
    void SetUpSounds(const ObjectTemplate& definition);

    /// A bus has the truck's engine, and an unknown name means petrol.
    static SoundVariant EngineKindFromName(std::string_view name);
    /// The pitch one frame later, in octaves. It climbs fast and falls slowly, and its target drops back at
    /// each third of the top speed, like a change of gear.
    static float NextEnginePitch(float pitch, float speed, float topSpeed);

    /// The starter, then the loop.
    void StartEngine();
    void StartEngineLoop();
    void StopEngine();
    void UpdateEngineSound(float speed, float topSpeed) const;
    bool IsEngineLoopPlaying() const { return engineLoopPlaying_; }

    void StartSignal();
    void StopSignal();
    void PlayHorn() const;
    void PlayLightSwitch() const;

    const std::string& GetEngineLoopSound() const { return engineLoopSound_; }
    const std::string& GetStarterSound() const { return starterSound_; }
    /// Empty for most models.
    std::string_view GetHornSound() const { return hornSound_; }
    std::string_view GetLightSwitchSound() const { return lightSwitchSound_; }

private:
    std::string engineLoopSound_;
    std::string starterSound_;
    std::string_view signalSound_ = SoundNames::kSignalCar;
    std::string_view hornSound_;
    std::string_view lightSwitchSound_;
    bool engineLoopPlaying_ = false;
    bool signalPlaying_ = false;
    Subscription pendingStart_;
};

}  // namespace game
