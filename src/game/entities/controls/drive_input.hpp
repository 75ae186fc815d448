#pragma once

#include <memory>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "game/entities/controls/controller_input.hpp"
#include "game/entities/controls/drive_action.hpp"
#include "game/entities/controls/key_driving.hpp"
#include "game/entities/controls/steering_slider.hpp"
#include "game/entities/controls/steering_wheel.hpp"
#include "game/entities/controls/tilt_steering.hpp"
#include "game/entities/entity.hpp"

namespace engine {
class ImageButton;
}

namespace game {

class CarController;
class CommandRelay;
class CounterBadgeButton;
class IDriveRun;
class PedalControl;
class ThrottleLever;

/// Turns keys, tilt, the on-screen controls and a game controller into the steering and the throttle of the
/// run's current car. The settings choose which controls are on screen; keys always work.
///
/// It starts disabled. Its elements become children of `parent`, which must cover the screen and be a layer
/// itself, so that one finger can steer while another accelerates.
class DriveInput {
public:
    /// The three lengths say where the heads-up display is, for the action button to keep clear of it: the
    /// right and bottom edges of its panel, and the height of its top bar. The run must outlive `Dispose`.
    DriveInput(IDriveRun& run, UiElement& parent, float panelRight, float panelBottom, float topBarHeight);
    ~DriveInput();

    /// The steering one frame nearer to its target.
    static float SmoothSteering(float current, float target);

    Event<> ThrottleChanged;
    /// The player asks to be shown a pickup; with the action button, wherever the request came from.
    Event<UiElement&> ActionRequested;

    /// Once a frame; with zero while the run is paused, which freezes steering and throttle.
    void Update(TimeSpan elapsed);

    /// While disabled, the car gets neither steering nor throttle and the keys are left to others.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    /// Straight ahead and no throttle.
    void Reset();
    void RefreshPedal();
    /// Chooses and lays out the controls again. It runs by itself when a controller comes or goes.
    void ApplySettings();

    void HandleInput(DriveAction action, bool pressed);
    bool HasPickupsLeft() const;

    float GetSteering() const { return steeringOut_; }
    float GetThrottle() const { return throttleOut_; }
    ImageButton& GetCarButton() const { return *carButton_; }
    CounterBadgeButton& GetActionButton() const { return *actionButton_; }

    /// Takes the controls off the screen and stops listening. The destructor does it too.
    void Dispose();

private:
    void AddButtons(UiElement& parent);
    void Listen();
    void SetKeyboardSteering(bool on);
    void OnKey(DriveAction action, bool pressed, int repeatCount);
    void SetSignal(bool on);

    void ChooseControls(bool controllerConnected);
    float GetCarButtonBottom() const;
    void PlaceActionButton(bool mirrored);
    void SetMirrored(bool mirrored);
    void RefreshActionButton();
    void UpdateGauges(const CarController& car);

    IDriveRun& run_;
    float panelRight_;
    float panelBottom_;
    float topBarHeight_;

    TiltSteering tilt_;
    SteeringSlider slider_;
    SteeringWheel wheel_;
    ControllerInput controller_;
    KeyDriving keys_;
    ISteeringSource* activeSource_ = nullptr;

    // In the order in which they are added to the parent.
    std::shared_ptr<CommandRelay> relay_;
    std::shared_ptr<UiElement> wheelArea_;
    std::shared_ptr<UiElement> sliderArea_;
    std::shared_ptr<ThrottleLever> lever_;
    std::shared_ptr<PedalControl> pedals_;
    std::shared_ptr<ImageButton> carButton_;
    std::shared_ptr<CounterBadgeButton> actionButton_;

    /// It may no longer be the current car when the button is let go.
    std::weak_ptr<Entity> signallingCar_;
    bool mirrored_ = false;
    bool enabled_ = false;
    float screenThrottle_ = 0;
    float throttleOut_ = 0;
    float sourceSteering_ = 0;
    float steeringOut_ = 0;

    Subscription activeSourceSteering_;
    Lifetime keyBindings_;
    Lifetime lifetime_;
};

}  // namespace game
