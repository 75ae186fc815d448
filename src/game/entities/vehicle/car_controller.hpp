#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/lifetime.hpp"
#include "base/time_span.hpp"
#include "engine/animation/animation_instance.hpp"
#include "game/core/level/level_records.hpp"
#include "game/core/level/object_template.hpp"
#include "game/entities/entity.hpp"
#include "game/entities/vehicle/car_sounds.hpp"
#include "game/entities/vehicle/drive_state.hpp"
#include "game/entities/views/marker_component.hpp"

namespace game {

class CarEmitter;
class CarView;
class TransformComponent;
class Vehicle;

/// Tells the time of the run. May be empty.
using TimeSource = std::function<TimeSpan()>;

/// The car as the rest of the game knows it: it joins vehicle, view, exhaust and sounds, and passes control,
/// lamps and hits on to a trailer. A ghost car has no vehicle; it ignores the pedals and reads as standing.
class CarController : public EntityComponent {
public:
    /// Shared with the marker.
    static constexpr const ComponentKey& Key = MarkerComponent::Key;
    /// The angle of the front wheels at a steering value of 1.
    static constexpr float kFullLockDegrees = 45;
    /// The entity name of a trailer that `AttachTrailer` made.
    static constexpr std::string_view kTrailerName = "hitched_trailer";

    static CarController& Add(Entity& entity, TransformComponent& transform, const ObjectTemplate& definition,
                              CarView& view, Vehicle* vehicle, CarEmitter* emitter, TimeSource timeSource) {
        return AddTo<CarController>(entity, transform, definition, view, vehicle, emitter,
                                    std::move(timeSource));
    }
    static void Remove(Entity& entity) { entity.Remove<CarController>(); }

    CarController(TransformComponent& transform, const ObjectTemplate& definition, CarView& view,
                  Vehicle* vehicle, CarEmitter* emitter, TimeSource timeSource);

    TransformComponent& GetTransform() const { return transform_; }
    Vehicle* GetVehicle() const { return vehicle_; }
    CarView& GetView() const { return view_; }
    const ObjectTemplate& GetTemplate() const { return definition_; }
    const CarSounds& GetSounds() const { return sounds_; }

    /// The name of this car in the level, not of its template.
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool IsVisible() const;
    /// A hidden car also leaves the physics world.
    void SetVisible(bool visible);

    // Who drives

    bool IsControlled() const { return controlled_; }
    /// Gives the car to the player, with its lamps flashing until it first moves; or takes it away, which
    /// also switches it off.
    void SetControlled(bool controlled);
    bool IsComputerDriven() const { return computerDriven_; }
    void SetComputerDriven(bool computerDriven);

    // Driving; lengths are metres

    /// -1 to 1.
    float GetSteering() const;
    void SetSteering(float steering);
    float GetThrottle() const;
    /// Any value but 0 activates the car.
    void SetThrottle(float throttle);

    DriveState GetDriveState() const;
    bool IsActive() const { return GetDriveState() != DriveState::Inactive; }
    void SetActive(bool active);

    float GetAccelerationRate() const;
    float GetBrakeRate() const;
    void SetBrakeRate(float rate);

    float GetSpeed() const;
    /// Negative when moving backward.
    float GetForwardSpeed() const;
    void SetForwardSpeed(float speed);
    float GetHeading() const;
    Vector2 GetBodyPosition() const;
    float GetLength() const;

    /// The car where it stands, with its own name as the template's.
    LevelObjectRecord BuildPlacementRecord() const;

    // Hits

    /// True for a second after `SetHit`, during which the car takes no more damage.
    bool IsHit() const { return hit_; }
    /// Only the flag: no flash and no scheduled end.
    void SetHitFlag(bool hit) { hit_ = hit; }
    /// The car counts as hit either way; `flash` also makes it flash.
    void SetHit(bool flash);
    void EndHit();
    /// Ends the hit at once, the trailer's too.
    void ResetHit();

    // Sounds and lights

    /// The player's controls reach the car only while this is on.
    bool IsEngineOn() const { return engineOn_; }
    /// Starts a controlled car, with the starter if it was inactive.
    void SetEngineOn(bool on);
    /// Every frame while the car is controlled: the engine's pitch follows the speed in three steps.
    void UpdateEngineSound();
    void StartEngine() { sounds_.StartEngine(); }
    void StartEngineLoop() { sounds_.StartEngineLoop(); }
    void StopEngine() { sounds_.StopEngine(); }
    /// Silences the car while the run is paused.
    void Pause();
    void Resume();

    void PlayHorn() { sounds_.PlayHorn(); }
    /// The horn or siren that sounds while the player holds the car button.
    void StartSignal();
    void StopSignal();
    /// While the signal sounds and for three seconds of the run after it; traffic then makes way.
    bool IsSignalRecent() const;

    /// A parked car's alarm: a chirp and flashing lamps, which end by themselves.
    void LightsOn();
    void LightsOff();
    bool AreLightsOn() const { return lightsOn_; }

    // Towing

    /// Hitches a new trailer in place of an earlier one. The name is a template's, or that of a placed car,
    /// whose template and angle are then copied. Throws `std::runtime_error` when it is neither.
    void AttachTrailer(std::string_view name);
    /// The trailer disappears.
    void DetachTrailer();
    /// Null without a trailer.
    EntityPtr GetTrailer() const { return trailer_.lock(); }
    CarController* GetTrailerController() const;

    void Dispose() override;

private:
    using Runner = std::shared_ptr<AnimationInstance<float>>;

    void CreateRunners();
    void OnDriveStateChanged(DriveState state);
    void ShareSignalWithTrailer();

    TransformComponent& transform_;
    const ObjectTemplate& definition_;
    CarView& view_;
    Vehicle* vehicle_;
    CarEmitter* emitter_;
    TimeSource timeSource_;
    CarSounds sounds_;
    std::weak_ptr<Entity> trailer_;
    std::string name_;

    Runner hitRunner_;
    Runner standbyRunner_;
    Runner lightsRunner_;

    bool controlled_ = false;
    bool computerDriven_ = false;
    bool engineOn_ = false;
    bool lightsOn_ = false;
    bool signalOn_ = false;
    bool hit_ = false;
    std::optional<TimeSpan> lastSignalStop_;

    Subscription pendingHitEnd_;
    Subscription engineSoundUpdates_;
    Lifetime lifetime_;
};

}  // namespace game
