#pragma once

#include <array>
#include <memory>
#include <vector>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "framework/input/keys.hpp"
#include "game/entities/controls/controller_input.hpp"
#include "game/entities/controls/drive_action.hpp"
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
/// A key is either down or up: the throttle keys open the throttle at once, gently unless a Shift key is
/// held, and the steering keys ask for full lock, which the wheel eases towards frame by frame. Its keys are
/// registered under constant group names, so only one lives at a time, as one level scene does.
///
/// It starts disabled. Its elements become children of `parent`, which must cover the screen and be a layer
/// itself, so that one finger can steer while another accelerates.
class DriveInput {
public:
    /// Forward, back, right, left and boost, the actions that keys drive.
    static constexpr int kKeyGroupCount = 5;

    /// The three lengths say where the heads-up display is, for the action button to keep clear of it: the
    /// right and bottom edges of its panel, and the height of its top bar. The run must outlive `Dispose`.
    DriveInput(IDriveRun& run, UiElement& parent, float panelRight, float panelBottom, float topBarHeight);
    ~DriveInput();
    /// Builds the controls and applies the settings.
    static std::unique_ptr<DriveInput> Create(IDriveRun& run, UiElement& parent, float panelRight,
                                              float panelBottom, float topBarHeight);

    /// Moves an element to the same place on the other side of the screen; null is ignored.
    static void MirrorX(UiElement* element);

    /// The steering one frame nearer to its target.
    static float SmoothSteering(float current, float target);

    Event<> ThrottleChanged;
    /// The player asks to be shown a pickup; with the action button, wherever the request came from.
    Event<UiElement&> ActionRequested;

    /// Once a frame; with zero while the run is paused, which freezes steering and throttle.
    void Update(TimeSpan elapsed);

    /// While disabled, the car gets neither steering nor throttle and the steering keys are left to others.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    /// Straight ahead and no throttle.
    void Reset();
    void RefreshPedal();
    /// Chooses and lays out the controls again. It runs by itself when a controller comes or goes.
    void ApplySettings();

    void HandleInput(DriveAction action, bool pressed);
    /// Drives by a key of one of the five groups; any other key is ignored. Either way the key is taken.
    bool OnKey(Keys key, bool pressed);
    bool HasPickupsLeft() const;
    /// Shown while pickups remain and no controller is connected.
    void RefreshActionButton();
    /// The lever's, the pedals' or the controller's throttle.
    void OnScreenThrottle(float value);
    /// The active steering source's or the controller's steering.
    void OnSourceSteering(float value);
    /// The action button was let go: as the action's release, and then the button counts again.
    void OnActionClicked();

    float GetSteering() const { return steeringOut_; }
    float GetThrottle() const { return throttleOut_; }
    /// What the keys ask for: the throttle at once, the steering before it is eased.
    float GetKeyThrottle() const { return keyThrottle_; }
    float GetKeySteering() const { return keySteering_; }
    ImageButton& GetCarButton() const { return *carButton_; }
    CounterBadgeButton& GetActionButton() const { return *actionButton_; }
    CommandRelay& GetCommandRelay() const { return *relay_; }

    /// Takes the controls off the screen and stops listening. The destructor does it too.
    void Dispose();

private:
    void AddButtons(UiElement& parent);
    void Listen();
    void RegisterKeyGroup(DriveAction group);
    void SetKeyboardSteering(bool on);
    void SetSignal(bool on);

    void ChooseControls(bool controllerConnected);
    float GetCarButtonBottom() const;
    void PlaceActionButton(bool mirrored);
    void SetMirrored(bool mirrored);
    void UpdateGauges(const CarController& car);

    IDriveRun& run_;
    float panelRight_;
    float panelBottom_;
    float topBarHeight_;

    TiltSteering tilt_;
    SteeringSlider slider_;
    SteeringWheel wheel_;
    ControllerInput controller_;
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
    float throttleOut_ = 0;
    float screenThrottle_ = 0;
    float keyThrottle_ = 0;
    float steeringOut_ = 0;
    float sourceSteering_ = 0;
    float keySteering_ = 0;
    bool keyboardSteeringOn_ = false;

    /// Forward, back, right, left and boost: the keys of each group, and whether one of them is held.
    std::array<std::vector<Keys>, kKeyGroupCount> keyLists_;
    std::array<bool, kKeyGroupCount> keyFlags_{};
    /// Without the boost, the keys open the throttle this far: full throttle is too much for parking.
    float keyThrottleMagnitude_ = 1;

    Subscription activeSourceSteering_;
    Subscription actionClicks_;
    Lifetime lifetime_;
};

}  // namespace game
