/*
 * Merges keys, on-screen controls, tilt and a game controller into one steering and one throttle
 * value, and passes them to the run's current car. Input handlers merely store what was last
 * asked, in separate fields for keys, for the throttle controls and for the steering sources.
 * `Update` then picks between those fields once a frame, eases the steering and drives the car.
 * `ApplySettings` decides which steering source is active and lays out the controls; the
 * constructor ends with it, so `Update` always finds a source. `Dispose` undoes the key handlers,
 * subscriptions and parent links, which would otherwise outlive the object.
 */
#include "game/entities/controls/drive_input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "base/content_names.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/controls/command_relay.hpp"
#include "game/entities/controls/drive_run.hpp"
#include "game/entities/controls/pedal_control.hpp"
#include "game/entities/controls/throttle_lever.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/ui/buttons/counter_badge_button.hpp"

namespace game {
namespace {

/// The share of the gap to the target that the steering closes in a frame, and the gap at which it snaps.
constexpr float kSteeringEase = 0.3f;
constexpr float kSteeringSnap = 0.003f;

/// The keys of forward, back, right, left and boost, in that order, the first of each its main key.
constexpr std::array<std::array<Keys, 2>, DriveInput::kKeyGroupCount> kKeyTable = {{
    {Keys::Up, Keys::W},
    {Keys::Down, Keys::S},
    {Keys::Right, Keys::D},
    {Keys::Left, Keys::A},
    {Keys::LeftShift, Keys::RightShift},
}};
/// The input manager's owners of the five groups' keys, in the same order.
constexpr std::array<const char*, DriveInput::kKeyGroupCount> kKeyGroupNames = {
    "DriveForward", "DriveBack", "DriveRight", "DriveLeft", "DriveBoost",
};
/// The throttle of the keys without the boost, once the settings are applied.
constexpr float kGentleKeyThrottle = 0.6f;

/// Forward is the first group.
constexpr std::size_t GroupIndex(DriveAction group) {
    // Forward is 1, so the five key groups map to 0 to 4. CarButton and Action map to 5 and 6,
    // past the end of the tables, and must not be used as an index.
    return static_cast<std::size_t>(group) - static_cast<std::size_t>(DriveAction::Forward);
}

constexpr float kCarButtonScale = 0.5f;
constexpr float kButtonGap = 12;
// The room beneath the car button, before the control scale. Above the wheel it grows with the screen.
constexpr float kGapAboveSlider = 80;
constexpr float kGapAboveWheelLow = 20, kGapAboveWheelTall = 30;
constexpr float kLowScreen = 640, kTallScreen = 768;

// A virtual height of 704 is halfway between the two limits and gives 25. The clamp keeps the gap
// from 20 to 30 on screens outside them.
float GapAboveWheel() {
    const float tallness =
        (static_cast<float>(ScreenMetrics::VirtualHeight) - kLowScreen) / (kTallScreen - kLowScreen);
    return std::lerp(kGapAboveWheelLow, kGapAboveWheelTall, std::clamp(tallness, 0.0f, 1.0f));
}

/// The input manager may already be gone when the level's controls are torn down last.
void RemoveKeyGroup(DriveAction group) {
    if (InputManager* input = EngineServices::InputManager)
        input->RemoveKeyHandlers(kKeyGroupNames[GroupIndex(group)]);
}

bool IsControllerConnected() {
    return EngineServices::InputManager->IsNavigationDeviceConnected();
}

}  // namespace

// The buttons are handed to the wheel and the slider, so those are initialised before
// `AddButtons`. `ApplySettings` comes last because it positions, shows and resets everything made
// before it.
DriveInput::DriveInput(IDriveRun& run, UiElement& parent, float panelRight, float panelBottom,
                       float topBarHeight)
    : run_(run),
      panelRight_(panelRight),
      panelBottom_(panelBottom),
      topBarHeight_(topBarHeight),
      relay_(parent.Add<CommandRelay>()),
      wheelArea_(parent.Add("WheelArea")),
      sliderArea_(parent.Add("SliderArea")),
      lever_(parent.Add<ThrottleLever>()),
      pedals_(parent.Add<PedalControl>()) {
    // Must be filled before a group is registered: `RegisterKeyGroup` walks these lists and would
    // add no handler for an empty one.
    for (std::size_t group = 0; group < keyLists_.size(); ++group)
        keyLists_[group].assign(kKeyTable[group].begin(), kKeyTable[group].end());
    // The steering keys come and go with `SetEnabled`; these stay until `Dispose`.
    for (const DriveAction group : {DriveAction::Forward, DriveAction::Back, DriveAction::Boost})
        RegisterKeyGroup(group);
    wheel_.Init(wheelArea_, GameManager::Instance->GetSettings().wideWheelRange);
    slider_.Init(sliderArea_);
    lever_->Init();
    pedals_->Init(run);
    AddButtons(parent);
    Listen();
    ApplySettings();
}

// After an explicit `Dispose` the teardown runs a second time here, so every step in it must bear
// being repeated.
DriveInput::~DriveInput() {
    Dispose();
}

std::unique_ptr<DriveInput> DriveInput::Create(IDriveRun& run, UiElement& parent, float panelRight,
                                               float panelBottom, float topBarHeight) {
    return std::make_unique<DriveInput>(run, parent, panelRight, panelBottom, topBarHeight);
}

void DriveInput::MirrorX(UiElement* element) {
    // The old distance from the right edge to the screen's right side becomes the new X. On a
    // width of 1000, an element from 10 to 110 moves to 890 to 990, and a second call brings it
    // back.
    if (element) element->SetX(static_cast<float>(ScreenMetrics::VirtualWidth) - element->GetRight());
}

void DriveInput::AddButtons(UiElement& parent) {
    carButton_ = parent.Add<ImageButton>("car_button"_region, "car_button_pressed"_region, "CarButton");
    carButton_->SetScale(carButton_->GetScale() * kCarButtonScale * ControlScale());
    actionButton_ = parent.Add<CounterBadgeButton>();
    for (UiElement* button : std::initializer_list<UiElement*>{carButton_.get(), actionButton_.get()}) {
        // Only the X matters here. `ApplySettings` sets the Y of both buttons once it knows which
        // controls are visible.
        button->SetPosition(kControlsMarginLeft, 0);
        wheel_.AddButton(*button);
        slider_.AddButton(*button);
    }
}

void DriveInput::Listen() {
    // Lever, pedals and controller share one field, so whichever reported last decides the
    // throttle.
    const auto onScreenThrottle = [this](float throttle) { OnScreenThrottle(throttle); };
    lifetime_ += lever_->ValueChanged.Subscribe(onScreenThrottle);
    lifetime_ += pedals_->ValueChanged.Subscribe(onScreenThrottle);
    lifetime_ += controller_.ThrottleChanged.Subscribe(onScreenThrottle);
    lifetime_ +=
        controller_.SteeringChanged.Subscribe([this](float steering) { OnSourceSteering(steering); });
    lifetime_ +=
        relay_->Command.Subscribe([this](DriveAction action, bool pressed) { HandleInput(action, pressed); });

    lifetime_ += carButton_->Pressed.Subscribe([this] { HandleInput(DriveAction::CarButton, true); });
    lifetime_ += carButton_->Released.Subscribe([this] { HandleInput(DriveAction::CarButton, false); });
    // Held apart from `lifetime_` so that `Dispose` can end it before it gives up the button.
    actionClicks_ = actionButton_->Click.Subscribe([this] { OnActionClicked(); });

    lifetime_ += run_.PickupsChanged.Subscribe([this] { RefreshActionButton(); });
    lifetime_ += EngineServices::InputManager->NavigationDeviceChanged.Subscribe([this] { ApplySettings(); });
}

void DriveInput::OnScreenThrottle(float value) {
    screenThrottle_ = value;
}

void DriveInput::OnSourceSteering(float value) {
    sourceSteering_ = value;
}

void DriveInput::OnActionClicked() {
    // Not through this, which a handler of the request may have destroyed.
    CounterBadgeButton* button = actionButton_.get();
    // HandleInput raises the request on release only, so a click is passed on as one.
    HandleInput(DriveAction::Action, false);
    if (button) button->Refresh();
}

void DriveInput::Dispose() {
    tilt_.Dispose();
    slider_.Dispose();
    wheel_.Dispose();
    controller_.Dispose();
    actionClicks_.Reset();
    // Off the screen: its touches would reach controls that are gone.
    if (const auto button = std::exchange(actionButton_, nullptr)) button->SetParent(nullptr);
    // Takes away the left and right handlers if they are registered. The loop below covers the
    // three groups that are there regardless of `SetEnabled`.
    SetKeyboardSteering(false);
    // No key may reach this once it is gone.
    for (const DriveAction group : {DriveAction::Forward, DriveAction::Back, DriveAction::Boost})
        RemoveKeyGroup(group);
    // Silences a horn or siren that is still held down, since no release will arrive any more.
    SetSignal(false);
    lifetime_.Clear();
    for (const ElementRef element :
         std::initializer_list<ElementRef>{relay_, wheelArea_, sliderArea_, lever_, pedals_, carButton_}) {
        element->SetParent(nullptr);
    }
}

// The order matters: the visible steering control decides the height of the car button, and the
// action button is placed from the car button's top. Mirroring the rest comes after that, because
// `PlaceActionButton` mirrors its own button.
void DriveInput::ApplySettings() {
    const bool mirrored = GameManager::Instance->GetSettings().mirroredControls;
    const bool controllerConnected = IsControllerConnected();
    ChooseControls(controllerConnected);

    carButton_->SetVisible(!controllerConnected);
    carButton_->SetBottom(GetCarButtonBottom());
    PlaceActionButton(mirrored);
    SetMirrored(mirrored);

    // Whatever was asked under the old layout is dropped, so a change of controls in mid-drive
    // starts from neutral.
    Reset();
    ControllerInput::Refresh();
    RefreshActionButton();
}

void DriveInput::ChooseControls(bool controllerConnected) {
    const Settings& settings = GameManager::Instance->GetSettings();
    // With a controller, slider and lever only show what its sticks do.
    const ControlScheme scheme = controllerConnected ? ControlScheme::Slider : settings.controlScheme;
    const bool usesPedals = !controllerConnected && settings.throttleControl == ThrottleControl::Pedals;

    keyThrottleMagnitude_ = kGentleKeyThrottle;
    tilt_.SetSensitivity(settings.GetTiltSensitivity());
    tilt_.SetActive(scheme == ControlScheme::Tilt);
    // The wheel also stands in for tilting where there is no sensor.
    activeSource_ = &wheel_;
    if (scheme == ControlScheme::Slider) activeSource_ = &slider_;
    // Asks the tilt itself instead of the scheme, so that the wheel chosen above remains when
    // tilting did not become active.
    if (tilt_.IsActive()) activeSource_ = &tilt_;
    // This one handle belongs to the active source and is replaced with it. The controller reports
    // to the same field through its own subscription from `Listen`.
    activeSourceSteering_ =
        activeSource_->SteeringChanged.Subscribe([this](float steering) { OnSourceSteering(steering); });

    // With tilt active both stay hidden, which `GetCarButtonBottom` treats as its third case.
    slider_.SetVisible(activeSource_ == &slider_);
    wheel_.SetVisible(activeSource_ == &wheel_);
    lever_->SetVisible(!usesPedals);
    pedals_->SetVisible(usesPedals);
}

float DriveInput::GetCarButtonBottom() const {
    if (wheel_.IsVisible())
        return wheelArea_->GetY() + wheel_.GetImage().GetY() - GapAboveWheel() * ControlScale();
    // Y grows downwards, so subtracting the gap lifts the button. Without a visible slider there
    // is no knob to clear, and the button's bottom goes where the knob's top would be.
    const float knobTop = sliderArea_->GetY() + slider_.GetKnob().GetY();
    return slider_.IsVisible() ? knobTop - kGapAboveSlider * ControlScale() : knobTop;
}

void DriveInput::PlaceActionButton(bool mirrored) {
    UiElement& button = *actionButton_;
    const float belowTopBar = topBarHeight_ + 1;
    button.SetPositionAnchored(kControlsMarginLeft, carButton_->GetY() - kButtonGap, Anchor::Near,
                               Anchor::Far);
    if (mirrored) {
        MirrorX(&button);
        button.SetY(std::max(button.GetY(), belowTopBar));
    } else if (button.GetY() < panelBottom_) {
        // The button would overlap the panel's height. With the panel ending at 200, the car
        // button at 300 and a height of 95, its top would be at 193; the free 100 suffice, so it
        // is centred on 250. With less room it moves to the right of the panel, under the top bar.
        if (carButton_->GetY() - panelBottom_ >= button.GetHeight()) {
            button.SetYAnchored((carButton_->GetY() + panelBottom_) / 2, Anchor::Centre);
        } else {
            button.SetPosition(panelRight_, belowTopBar);
        }
    }
}

void DriveInput::SetMirrored(bool mirrored) {
    // Mirroring flips the current position, so a repeat with the same setting would undo it. The
    // flag starts false to match the unmirrored layout built by the constructor.
    if (std::exchange(mirrored_, mirrored) == mirrored) return;
    wheel_.SetMirrored(mirrored);
    slider_.SetMirrored(mirrored);
    MirrorX(carButton_.get());
    lever_->SetMirrored(mirrored);
    pedals_->SetMirrored(mirrored);
}

void DriveInput::RefreshActionButton() {
    if (actionButton_) actionButton_->SetVisible(HasPickupsLeft() && !IsControllerConnected());
}

bool DriveInput::HasPickupsLeft() const {
    return run_.GetPickupsLeft() != 0;
}

void DriveInput::SetEnabled(bool enabled) {
    // The throttle keys go on being recorded while disabled, and only `Update` withholds them from
    // the car. A Forward press made before enabling therefore takes effect on enabling.
    if (std::exchange(enabled_, enabled) != enabled) SetKeyboardSteering(enabled);
}

void DriveInput::RegisterKeyGroup(DriveAction group) {
    const std::size_t index = GroupIndex(group);
    for (const Keys key : keyLists_[index]) {
        EngineServices::InputManager->AddKeyHandler(
            kKeyGroupNames[index], key, [this](Keys key, bool pressed) { return OnKey(key, pressed); });
    }
}

void DriveInput::SetKeyboardSteering(bool on) {
    // The exchange keeps handlers from being added twice when nothing changes.
    if (std::exchange(keyboardSteeringOn_, on) != on) {
        if (on) {
            RegisterKeyGroup(DriveAction::Right);
            RegisterKeyGroup(DriveAction::Left);
        } else {
            RemoveKeyGroup(DriveAction::Right);
            RemoveKeyGroup(DriveAction::Left);
            keyThrottle_ = keySteering_ = 0;
        }
    }
    // A release can go unheard while the steering handlers are away, and a flag left set would
    // then count as a held key.
    keyFlags_ = {};
}

bool DriveInput::OnKey(Keys key, bool pressed) {
    for (std::size_t group = 0; group < keyLists_.size(); ++group) {
        if (std::ranges::find(keyLists_[group], key) != keyLists_[group].end()) {
            HandleInput(static_cast<DriveAction>(group + static_cast<std::size_t>(DriveAction::Forward)),
                        pressed);
            break;
        }
    }
    return true;
}

void DriveInput::HandleInput(DriveAction action, bool pressed) {
    using enum DriveAction;
    if (action == CarButton) {
        SetSignal(pressed);
        return;
    }
    if (action == Action) {
        if (!pressed && HasPickupsLeft() && actionButton_) ActionRequested.Raise(*actionButton_);
        return;
    }
    // The index is unsigned, so a value below Forward wraps to a huge one and this single test
    // covers both ends.
    if (GroupIndex(action) >= keyFlags_.size()) return;

    // Stored before `resolve` reads the flags. With Forward held at 0.6, pressing Back gives -0.6,
    // and releasing Back finds Forward still held and returns to 0.6.
    keyFlags_[GroupIndex(action)] = pressed;
    const auto held = [this](DriveAction group) { return keyFlags_[GroupIndex(group)]; };
    const float magnitude = held(Boost) ? 1 : keyThrottleMagnitude_;
    // Of two opposite keys the later wins, and the other takes over again when that is let go.
    const auto resolve = [&](DriveAction positive, DriveAction negative, float size) -> float {
        if (pressed) return action == positive ? size : -size;
        return held(positive) ? size : (held(negative) ? -size : 0);
    };
    switch (action) {
        case Forward:
        case Back: keyThrottle_ = resolve(Forward, Back, magnitude); break;
        case Boost:
            // Keeps the direction: -0.6 becomes -1 and goes back on release. Without the test for
            // zero, `copysign` would turn a closed throttle into an open one.
            if (keyThrottle_ != 0) keyThrottle_ = std::copysign(magnitude, keyThrottle_);
            break;
        case Right:
        case Left: keySteering_ = resolve(Right, Left, 1); break;
        default: break;
    }
}

void DriveInput::SetSignal(bool on) {
    // Stops the car that started signalling, even if the player has since changed cars. If that
    // car is gone, the weak pointer yields null and nothing is done.
    if (const EntityPtr previous = std::exchange(signallingCar_, {}).lock()) {
        if (auto* car = previous->Get<CarController>()) car->StopSignal();
    }
    if (CarController* car = on ? run_.GetCurrentCar() : nullptr) {
        signallingCar_ = car->GetEntity();
        car->StartSignal();
    }
}

void DriveInput::Reset() {
    // Writes `throttleOut_` directly, so no `ThrottleChanged` is raised. The held flags stay, so a
    // later key event can still bring back a key that is down.
    keyThrottle_ = keySteering_ = sourceSteering_ = throttleOut_ = screenThrottle_ = steeringOut_ = 0;
    lever_->Reset();
    wheel_.Reset();
    pedals_->Reset();
}

void DriveInput::RefreshPedal() {
    pedals_->Reset();
}

float DriveInput::SmoothSteering(float current, float target) {
    const float gap = target - current;
    // From 0 to 1 the steering goes 0.3, 0.51, 0.657. After 17 steps the gap is about 0.0023, and
    // the next one lands exactly on the target, which easing alone would only approach. The pace
    // depends on frames, not on elapsed time.
    return std::abs(gap) < kSteeringSnap ? target : current + kSteeringEase * gap;
}

void DriveInput::Update(TimeSpan elapsed) {
    if (elapsed != TimeSpan::Zero()) {
        // Goes first so that steering reported during this call already counts in this frame.
        activeSource_->Update(elapsed);
        // A steering source that is off centre overrides the keys, while for the throttle below
        // the keys override the screen.
        steeringOut_ = SmoothSteering(steeringOut_, sourceSteering_ != 0 ? sourceSteering_ : keySteering_);
        const float throttle = keyThrottle_ != 0 ? keyThrottle_ : screenThrottle_;
        if (std::exchange(throttleOut_, throttle) != throttle) ThrottleChanged.Raise();
    }

    CarController* car = run_.GetCurrentCar();
    // The gauges too keep their last state without a running car, although the throttle event
    // above is raised regardless.
    if (!car || !car->IsEngineOn()) return;
    UpdateGauges(*car);
    car->SetSteering(enabled_ ? steeringOut_ : 0);
    car->SetThrottle(enabled_ ? throttleOut_ : 0);
}

void DriveInput::UpdateGauges(const CarController& car) {
    slider_.SetValue(steeringOut_);
    wheel_.SetValue(steeringOut_);
    // The lever's knob shows the car's speed, not the throttle that was asked for.
    if (const Vehicle* vehicle = car.GetVehicle()) lever_->SetKnob(vehicle->GetSpeedRatio());
}

}  // namespace game
