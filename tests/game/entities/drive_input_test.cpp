/*
 * Sends keys, touches, gamepad states and sensor readings through the test platform's input hub
 * and checks the steering and throttle that reach the car. The fixture plays the part of the run
 * that DriveInput asks for the car, the pickups and the pause, and it updates the input before
 * each step, so nothing sent has an effect until a step has passed. Some tests leave DriveInput
 * out and work a single control, sensor or hint by itself. The last one compares the controls on
 * the screen with a table of their places, for each picture size and scheme.
 */
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/controls/command_relay.hpp"

#include <fmt/ranges.h>

#include <ranges>

#include "base/calendar.hpp"
#include "base/content_names.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/input/input_hub.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/main_game.hpp"
#include "game/entities/controls/control_helpers.hpp"
#include "game/entities/controls/controller_input.hpp"
#include "game/entities/controls/controls_footprint.hpp"
#include "game/entities/controls/drive_run.hpp"
#include "game/entities/controls/steering_slider.hpp"
#include "game/entities/controls/steering_wheel.hpp"
#include "game/entities/controls/throttle_lever.hpp"
#include "game/entities/controls/tilt_steering.hpp"
#include "game/entities/messages/hint_step.hpp"
#include "game/entities/messages/level_message.hpp"
#include "game/physics/physics_units.hpp"
#include "game/ui/buttons/counter_badge_button.hpp"
#include "yard_fixture.hpp"

namespace game {
namespace {

using enum TouchLocationState;

// The fixture is itself the run that the input is given. A test changes `car`, `pickupsLeft` or
// `paused` and the input sees it the next time it asks.
class Driving : public YardTest, public IDriveRun {
protected:
    // With a scale of 1 and a layer as large as the view, a position from ToGlobal can be sent to
    // the hub as a touch without conversion.
    Driving() : YardTest({1024, 768}) {
        EngineServices::InputManager->SetScale(1);
        layer->SetSize(1024, 768);
    }

    void Begin(ControlScheme scheme = ControlScheme::Wheel,
               ThrottleControl throttle = ThrottleControl::Lever) {
        // The settings come first because the controls are built from them; after a later change a
        // test has to call ApplySettings or build the input anew.
        manager.GetSettings().controlScheme = scheme;
        manager.GetSettings().throttleControl = throttle;
        // The three numbers say where the pause button and the top bar end; zeros mean that there
        // is nothing to keep clear of. An input from an earlier Begin is destroyed before the new
        // one is built.
        input.emplace(*this, *layer, 0, 0, 0);
        input->SetEnabled(true);
        Step();
    }

    // May be null, as one test takes the car away while the controls are still there.
    CarController* GetCurrentCar() const override { return car; }
    int GetPickupsLeft() const override { return pickupsLeft; }
    bool IsPaused() const override { return paused; }
    void BeforeStep() override {
        // A pause passes no time but still calls the update, so the input itself has to hold its
        // values. Some tests have no input, or reset it and go on stepping.
        if (input) input->Update(paused ? TimeSpan::Zero() : kFixedStep);
    }

    /// The upright boxes of the controls' pictures that show, in the level's units: those of the touch areas
    /// of the wheel and the slider, of the lever and the pedals, and the buttons.
    std::vector<std::array<float, 4>> ShownPictures(float scale) const {
        std::vector<std::array<float, 4>> boxes;
        const auto add = [&](const UiElement& element) {
            // Positions on the screen divided by the control scale give the level's units, in
            // which the footprint table is written.
            const Vector2 topLeft = element.ToGlobal(0, 0) / scale;
            const Vector2 bottomRight = element.ToGlobal(element.GetSize()) / scale;
            boxes.push_back({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
        };
        for (const char* control : {"WheelArea", "SliderArea", "ThrottleLever", "Pedals"}) {
            const UiElementPtr area = layer->GetChild(control);
            // The pictures of a hidden area may still be marked visible themselves, so the area is
            // asked first.
            if (!area->IsVisible()) continue;
            for (const UiElementPtr& picture : area->GetChildren())
                if (picture->IsVisible()) add(*picture);
        }
        for (const char* button : {"CarButton", "ActionButton"})
            if (const UiElementPtr element = layer->GetChild(button); element->IsVisible()) add(*element);
        return boxes;
    }

    Vector2 CentreOf(std::string_view name) const {
        const UiElementPtr element = layer->GetChild(name);
        return element->ToGlobal(element->GetSize() / 2);
    }
    bool IsShown(std::string_view name) const { return layer->GetChild(name)->IsVisible(); }
    void Key(Keys key, bool down) {
        hub.SendKey(key, down);
        Step();
    }
    // Fingers are told apart by number. Without one it is finger 0, so a second finger has to be
    // named.
    void Touch(TouchLocationState state, Vector2 position, int finger = 0) {
        hub.SendTouch(finger, state, position);
        Step();
    }
    // Press and release take a step each, so the control sees them in two separate frames.
    void Tap(std::string_view name) {
        Touch(Pressed, CentreOf(name));
        Touch(Released, CentreOf(name));
    }
    float SettledSteering() {
        // Far more frames than the easing needs: from rest to full lock takes about 17.
        Step(70);
        return car->GetSteering();
    }

    InputHub& hub = platform.GetInput();
    // Set up here and not in the constructor's body, which already uses the layer.
    std::shared_ptr<ElementGroup> layer =
        EngineServices::UiHost->AddLayer(std::make_shared<ElementGroup>("Hud"));
    CarController* car = &AddPlayer();
    int pickupsLeft = 1;
    bool paused = false;
    // Declared last so that it is destroyed first, while the layer with its controls and the other
    // members still exist.
    std::optional<DriveInput> input;
};

// The script keeps keys held across its lines. Down pressed after Up gives -0.6, and letting go of
// Down brings back 0.6 because Up is still held. Shift raises either direction to 1 or -1 but
// gives no throttle by itself.
TEST_F(Driving, ThrottleKeysOpenTheThrottleAtOnceAndTheLaterOfTwoWins) {
    Begin();
    const struct {
        Keys key;
        bool down;
        float throttle;
    } script[] = {
        {Keys::Up, true, 0.6f},
        {Keys::Down, true, -0.6f},
        {Keys::Down, false, 0.6f},
        {Keys::LeftShift, true, 1},
        {Keys::LeftShift, false, 0.6f},
        {Keys::Up, false, 0},
        {Keys::RightShift, true, 0},
        {Keys::S, true, -1},
        {Keys::W, true, 1},
        {Keys::RightShift, false, 0.6f},
        {Keys::W, false, -0.6f},
        {Keys::S, false, 0},
    };
    for (const auto& line : script) {
        Key(line.key, line.down);
        SCOPED_TRACE(fmt::format("{} {}", static_cast<int>(line.key), line.down));
        EXPECT_EQ(input->GetKeyThrottle(), line.throttle);
        // A key may reach the car one frame after the input has taken it, hence the extra step
        // before the car is asked.
        Step();
        EXPECT_EQ(car->GetThrottle(), line.throttle) << "in the next frame at the latest";
    }

    // With no throttle key held the lever has its say; any held key overrides it.
    Touch(Pressed, CentreOf("lever_track") - Vector2(0, 200));
    // The finger stays down for the rest of the test, so the lever should return to this very
    // value once the key is released.
    const float lever = car->GetThrottle();
    EXPECT_GT(lever, 0.6f);
    Key(Keys::Down, true);
    Step();
    EXPECT_EQ(car->GetThrottle(), -0.6f);
    Key(Keys::Down, false);
    Step();
    EXPECT_EQ(car->GetThrottle(), lever);
}

TEST_F(Driving, SteeringKeysAskForFullLockAndTheWheelEasesThere) {
    Begin();
    Key(Keys::Right, true);
    EXPECT_EQ(input->GetKeySteering(), 1);
    // The wheel closes 0.3 of the gap a frame, and snaps once it is nearly there.
    std::vector<float> path{car->GetSteering()};
    // The limit of 20 ends the loop if the wheel never reaches exactly 1.
    while (path.size() < 20 && path.back() != 1) {
        Step();
        path.push_back(car->GetSteering());
    }
    std::erase(path, 0.0f);  // the frame before the key reached the wheel, if there was one
    ASSERT_GE(path.size(), 3u);
    // Each frame adds 0.3 of what is left: 0.3, then 0.3 + 0.3 * 0.7 = 0.51, then 0.51 + 0.3 *
    // 0.49 = 0.657.
    EXPECT_NEAR(path[0], 0.3f, 1e-5);
    EXPECT_NEAR(path[1], 0.51f, 1e-5);
    EXPECT_NEAR(path[2], 0.657f, 1e-5);
    EXPECT_EQ(path.back(), 1) << "it snaps to the target";
    // 0.7^16 is about 0.0033 and 0.7^17 about 0.0023. One frame of tolerance allows for where the
    // count begins.
    EXPECT_NEAR(path.size(), 17, 1) << "0.7^17 is the first gap under 0.003";
    for (std::size_t frame = 1; frame < path.size(); ++frame) EXPECT_GT(path[frame], path[frame - 1]);

    const struct {
        Keys key;
        bool down;
        float steering;
    } script[] = {
        {Keys::A, true, -1},    {Keys::A, false, 1},  {Keys::Right, false, 0}, {Keys::D, true, 1},
        {Keys::Left, true, -1}, {Keys::D, false, -1}, {Keys::Left, false, 0},
    };
    // Right is still held from above when the script begins. A pressed later wins with -1, and
    // letting it go returns to 1 without Right being pressed again.
    for (const auto& line : script) {
        Key(line.key, line.down);
        EXPECT_EQ(input->GetKeySteering(), line.steering) << static_cast<int>(line.key) << " " << line.down;
        EXPECT_EQ(SettledSteering(), line.steering);
    }

    // A steering source that is not at rest overrides the keys.
    Key(Keys::Left, true);
    // The finger goes down to the right of the hub and moves a quarter of a turn around it in two
    // steps, against the Left key that is held all the while.
    const Vector2 hubCentre = CentreOf("steering_wheel");
    Touch(Pressed, hubCentre + Vector2(30, 0));
    for (int eighth = 1; eighth <= 2; ++eighth)
        Touch(Moved, hubCentre + DirectionOf(eighth * MathHelper::kPiOver4) * 30);
    EXPECT_GT(SettledSteering(), 0);
    Touch(Released, hubCentre);
    EXPECT_EQ(SettledSteering(), -1) << "the wheel is back at rest, and the key is still down";
}

TEST_F(Driving, KeysDriveTheCarAndAPauseFreezesThem) {
    Begin();
    Key(Keys::W, true);
    Key(Keys::D, true);
    Step();
    // A few frames into the easing the steering is still on its way, so a value that went on
    // changing during the pause would be noticed.
    const float steering = car->GetSteering();
    EXPECT_GT(steering, 0);
    EXPECT_LT(steering, 1);
    EXPECT_EQ(car->GetThrottle(), 0.6f);
    paused = true;
    // Released during the pause: the car keeps its throttle until the pause ends and then drops to
    // 0.
    Key(Keys::W, false);
    EXPECT_EQ(SettledSteering(), steering);
    EXPECT_EQ(car->GetThrottle(), 0.6f) << "the car still gets what the input froze at";
    paused = false;
    // D was held all along, so the easing goes on from where it stopped.
    EXPECT_EQ(SettledSteering(), 1);
    EXPECT_EQ(car->GetThrottle(), 0);
}

TEST_F(Driving, SteeringKeysAreLeftToOthersWhileDisabledAndNoKeyIsHeldOnceGone) {
    InputManager& keys = *EngineServices::InputManager;
    const char* const groups[] = {"DriveForward", "DriveBack", "DriveRight", "DriveLeft", "DriveBoost"};
    Begin();
    for (const char* group : groups) EXPECT_TRUE(keys.HasKeyHandlers(group)) << group;
    // Asked after the controls, and passing every key on.
    std::vector<std::string> heard;
    Lifetime others;
    for (const Keys key : {Keys::Up, Keys::D}) {
        // Returning false leaves the key to other handlers, so this listener cannot itself stop
        // the controls from getting it.
        others += keys.BindKey(key, [&heard](Keys key, bool pressed) {
            if (pressed) heard.push_back(key == Keys::Up ? "Up" : "D");
            return false;
        });
    }

    // Groups 2 and 3, right and left, lose their handlers while forward, back and boost keep
    // theirs. That is why D reaches the listener below and Up does not.
    input->SetEnabled(false);
    for (const char* group : groups)
        EXPECT_EQ(keys.HasKeyHandlers(group), group != groups[2] && group != groups[3]) << group;
    Key(Keys::D, true);
    Key(Keys::Up, true);
    EXPECT_EQ(heard, std::vector<std::string>{"D"}) << "the throttle keys are still taken";
    EXPECT_EQ(input->GetKeySteering(), 0);
    EXPECT_EQ(input->GetKeyThrottle(), 0.6f);
    EXPECT_EQ(SettledSteering(), 0);
    EXPECT_EQ(car->GetThrottle(), 0) << "nothing reaches the car while disabled";

    input->SetEnabled(true);
    EXPECT_EQ(SettledSteering(), 0) << "a key that was down before has to be pressed anew";
    EXPECT_EQ(car->GetThrottle(), 0.6f) << "a throttle key held through it still counts";
    // The release and the new press give the restored handler a press of its own, which the held
    // key did not.
    Key(Keys::D, false);
    Key(Keys::D, true);
    EXPECT_EQ(SettledSteering(), 1);
    Key(Keys::Up, false);
    Key(Keys::D, false);

    // With the input gone every group has to be free again, and both keys reach the listener.
    input.reset();
    for (const char* group : groups) EXPECT_FALSE(keys.HasKeyHandlers(group)) << group;
    heard.clear();
    Key(Keys::Up, true);
    Key(Keys::D, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"Up", "D"}));
}

TEST_F(Driving, OneFingerTurnsTheWheelWhileAnotherWorksTheLever) {
    manager.GetSettings().wideWheelRange = true;
    Begin(ControlScheme::Tilt);
    ASSERT_TRUE(IsShown("steering_wheel")) << "without a sensor the wheel stands in";
    const Vector2 hubCentre = CentreOf("steering_wheel");
    Touch(Pressed, hubCentre + Vector2(30, 0));
    // Moves on in eighths of a turn. A single jump to the end point would look the same as a
    // quarter turn the other way.
    for (int eighth = 1; eighth <= 6; ++eighth)
        Touch(Moved, hubCentre + DirectionOf(eighth * MathHelper::kPiOver4) * 30);
    // A second finger works the lever while finger 0 still holds the wheel; neither may disturb
    // the other.
    Touch(Pressed, {900, 100}, 1);
    // Six eighths are 270 degrees. In the wide range that is half of the way, so full lock lies at
    // 540 degrees.
    EXPECT_NEAR(SettledSteering(), 0.5f, 1e-4);
    EXPECT_EQ(car->GetThrottle(), 1);
    Touch(Moved, {900, 760}, 1);
    EXPECT_EQ(car->GetThrottle(), -1);
    // Lifted far from the lever, the finger still lets go of it, since the lever goes by the
    // finger and not by the place.
    Touch(Released, {100, 760}, 1);
    EXPECT_EQ(car->GetThrottle(), 0);

    Touch(Released, hubCentre);
    // The wheel is still on its way back here. A tap must not leave it standing at an angle.
    Tap("steering_wheel");
    EXPECT_EQ(SettledSteering(), 0) << "a tap while it springs back";
}

TEST_F(Driving, TheSliderIsProgressiveOnEitherSide) {
    Begin(ControlScheme::Slider);
    // Goes to the mirrored layout and back, so a change that does not undo itself fails in the
    // third pass.
    for (const bool mirrored : {false, true, false}) {
        manager.GetSettings().mirroredControls = mirrored;
        input->ApplySettings();
        EXPECT_EQ(CentreOf("slider_track").x > 512, mirrored);
        EXPECT_EQ(CentreOf("lever_track").x < 512, mirrored);
        // Half of 98.5 units out from the centre, and 40 below it, since the height of the finger
        // on the slider does not count.
        Touch(Pressed, CentreOf("slider_track") + Vector2(98.5f / 2, 40));
        // Half of the way gives much less than half of the steering: 0.2875 is 0.85 * 0.5 * 0.5 +
        // 0.15 * 0.5.
        EXPECT_NEAR(SettledSteering(), 0.2875f, 1e-4);
        // The place of the lift does not matter either, and the slider goes back to rest.
        Touch(Released, {});
        EXPECT_EQ(SettledSteering(), 0);
    }
}

TEST_F(Driving, PedalsRollOutAndChangeGearOnlyAtRest) {
    Begin(ControlScheme::Wheel, ThrottleControl::Pedals);
    Touch(Pressed, CentreOf("pedal_accelerator"));
    Step(60);
    Touch(Released, {});
    Step(30);
    // The release takes a step of its own, so 31 frames of rolling pass at 0.06 each: 12 - 1.86 =
    // 10.14.
    EXPECT_NEAR(car->GetForwardSpeed(), 12 - 31 * 0.06f, 0.01);

    // In the first pass the car still rolls, so the tap on the gear lever changes nothing and the
    // accelerator gives 1. The brake then brings it to a stand, and the tap of the second pass
    // changes to reverse, which gives -1.
    for (const float throttle : {1.0f, -1.0f}) {
        Tap("GearLever");
        Touch(Pressed, CentreOf("pedal_accelerator"));
        EXPECT_EQ(car->GetThrottle(), throttle);
        Touch(Released, {});
        Touch(Pressed, CentreOf("pedal_brake"));
        Step(25);
        Touch(Released, {});
        EXPECT_EQ(car->GetDriveState(), DriveState::Standing);
    }

    // Without a car the controls are still on the screen and can be touched; taps on them must
    // neither crash nor leave a throttle behind.
    car = nullptr;
    for (const char* control : {"pedal_accelerator", "GearLever", "CarButton"}) Tap(control);
    EXPECT_EQ(input->GetThrottle(), 0);
}

TEST_F(Driving, ALiftThatNoControlHeldStillCountsAsLettingGo) {
    // These controls are built by hand beside no DriveInput, so each can be given pointer records
    // directly.
    const auto lever = layer->Add<ThrottleLever>();
    lever->Init();
    auto sliderArea = layer->Add<UiElement>("another_slider");
    SteeringSlider slider;
    slider.Init(sliderArea);
    auto wheelArea = layer->Add<UiElement>("another_wheel");
    SteeringWheel wheel;
    wheel.Init(wheelArea, true);

    std::vector<float> values;
    // Both subscriptions add to one list. The wheel is not listened to, so two zeros are expected
    // from three lifts.
    const Subscription levers = lever->ValueChanged.Subscribe([&](float value) { values.push_back(value); });
    const Subscription sliders =
        slider.SteeringChanged.Subscribe([&](float value) { values.push_back(value); });
    for (UiElement* element : {static_cast<UiElement*>(lever.get()), sliderArea.get(), wheelArea.get()}) {
        PointerRecord lift(7, PointerKind::Released, element->ToGlobal({1, 1}));
        element->Pointer.Raise(*element, lift);
        // The control takes the lift although no finger had pressed it, and the lever and the
        // slider report zero all the same.
        EXPECT_TRUE(lift.handled) << element->GetName();
    }
    EXPECT_EQ(values, (std::vector<float>{0, 0}));

    // Another finger's lift while one holds the lever is not the holder's.
    PointerRecord press(1, PointerKind::Pressed, lever->ToGlobal({1, 1}));
    lever->Pointer.Raise(*lever, press);
    EXPECT_TRUE(lever->IsTouching());
    // Finger 2 lifts over the lever that finger 1 holds. The record stays unhandled and the hold
    // goes on.
    PointerRecord other(2, PointerKind::Released, lever->ToGlobal({1, 1}));
    lever->Pointer.Raise(*lever, other);
    EXPECT_FALSE(other.handled);
    EXPECT_TRUE(lever->IsTouching());
    lever->SetTouching(false);
    EXPECT_FALSE(lever->IsTouching());
    slider.SetTouching(true);
    EXPECT_TRUE(slider.IsTouching());
    wheel.SetTouching(true);
    EXPECT_TRUE(wheel.IsTouching());
    slider.Dispose();
    wheel.Dispose();
}

TEST_F(Driving, TheSliderKeepsItsLimitsAndTheLeverShowsSpeedsPastItsEnds) {
    auto area = layer->Add<UiElement>("another_slider");
    SteeringSlider slider;
    slider.Init(area);
    // The knob's centre stops this far short of either end of the track, measured in the scale of
    // the controls.
    const float inset = 13 * ControlScale();
    const ImageElement& track = *area->GetChild<ImageElement>("slider_track"_region);
    EXPECT_FLOAT_EQ(slider.GetLeftLimit(), track.GetX() + inset);
    EXPECT_FLOAT_EQ(slider.GetRightLimit(), track.GetRight() - inset);
    slider.SetValue(1);
    EXPECT_FLOAT_EQ(slider.GetKnob().GetCentreX(), slider.GetRightLimit());
    slider.SetValue(-1);
    EXPECT_FLOAT_EQ(slider.GetKnob().GetCentreX(), slider.GetLeftLimit());
    slider.SetMirrored(true);
    EXPECT_FLOAT_EQ(slider.GetRightLimit(), track.GetRight() - inset);
    // Mirroring puts the knob back to the centre, although it stood at the left limit before.
    EXPECT_FLOAT_EQ(slider.GetKnob().GetCentreX(), track.GetCentreX());

    const auto other = area->Add<ImageElement>("slider_knob"_region, "other_knob");
    slider.SetKnob(other);
    EXPECT_EQ(&slider.GetKnob(), other.get());
    slider.Dispose();

    const auto lever = layer->Add<ThrottleLever>();
    lever->Init();
    const UiElement& knob = *lever->GetChild("lever_knob"_region);
    lever->SetKnob(1);
    const float top = knob.GetCentreY();
    lever->SetKnob(0);
    const float centre = knob.GetCentreY();
    // The knob is not held within the track. With a centre at 300 and the top at 200, a value of 2
    // puts it at 300 + 2 * (200 - 300) = 100.
    lever->SetKnob(2);
    EXPECT_NEAR(knob.GetCentreY(), centre + 2 * (top - centre), 1e-3);
}

TEST_F(Driving, CreateBuildsTheControlsAndTheirEndTakesThemOffTheScreen) {
    std::unique_ptr<DriveInput> made = DriveInput::Create(*this, *layer, 0, 0, 0);
    EXPECT_TRUE(layer->FindChild("CarButton"));
    made.reset();
    EXPECT_FALSE(layer->FindChild("CarButton"));

    // A control that does not exist may be passed; nothing happens then.
    DriveInput::MirrorX(nullptr);
    const auto element = layer->Add<UiElement>("mirrored");
    element->SetSize(100, 10);
    element->SetX(10);
    DriveInput::MirrorX(element.get());
    // The gap of 10 on the left becomes a gap of 10 on the right, so the left edge lies at the
    // width less 10 less 100. A screen of 1024 gives 914.
    EXPECT_EQ(element->GetX(), static_cast<float>(ScreenMetrics::VirtualWidth) - 110);
}

TEST_F(Driving, TheControllerCurveAndItsIdleUpdate) {
    ControllerInput controller;
    // The curve mixes a square with a straight part, 0.85 * 0.25 + 0.15 * 0.5, and keeps the sign.
    // The ends stay at 1 and -1, so full deflection still gives everything.
    EXPECT_FLOAT_EQ(ControllerInput::Curve(0.5f, 0.85f), 0.2875f);
    EXPECT_FLOAT_EQ(ControllerInput::Curve(-1, 0.85f), -1);
    EXPECT_EQ(ControllerInput::Curve(0, 0.85f), 0);
    std::vector<float> throttles;
    const Subscription listening =
        controller.ThrottleChanged.Subscribe([&](float value) { throttles.push_back(value); });
    // Without any axes sent there is nothing to report, not even a zero.
    controller.Update(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(throttles.empty());
    // The two equal values at the end cancel out and leave the throttle to the fourth, with its
    // sign turned: -0.6 becomes 0.85 * 0.36 + 0.15 * 0.6 = 0.396. In the next call 1 against 0
    // gives the full throttle.
    controller.OnAxes(0, 0, 0, -0.6f, 0.3f, 0.3f);
    controller.OnAxes(0, 0, 0, 0, 1, 0);
    EXPECT_NEAR(throttles.at(0), ControllerInput::Curve(0.6f, 0.85f), 1e-6);
    EXPECT_EQ(throttles.at(1), 1);
    controller.Dispose();
}

TEST_F(Driving, AControllerTakesOverTheDisplayAndDrives) {
    Begin();
    hub.SendGamePadConnected(true);
    hub.SendAxes({.leftStick = {-1, 0}, .rightTrigger = 1});
    EXPECT_EQ(SettledSteering(), -1);
    EXPECT_EQ(car->GetThrottle(), 1);
    // The settings ask for the wheel, but with a controller connected the slider is shown and the
    // car button is hidden.
    EXPECT_TRUE(IsShown("slider_track"));
    EXPECT_FALSE(IsShown("CarButton"));

    // A stick that rests slightly off its centre counts as zero. Otherwise it would override the
    // steering of the pad button, as any source not at rest does.
    hub.SendAxes({.leftStick = {0.05f, 0}});
    hub.SendButton(Buttons::DPadRight, true);
    hub.SendButton(Buttons::B, true);
    EXPECT_EQ(SettledSteering(), 1) << "a resting stick leaves the buttons alone";
    EXPECT_EQ(car->GetThrottle(), -0.6f);
}

TEST_F(Driving, TheCommandRelayTakesEveryButtonButUpAndDown) {
    const auto relay = std::make_shared<CommandRelay>();
    std::vector<std::pair<DriveAction, bool>> raised;
    const Subscription listening = relay->Command.Subscribe(
        [&](DriveAction action, bool pressed) { raised.emplace_back(action, pressed); });
    using enum ControllerCommand;
    const struct {
        ControllerCommand command;
        DriveAction action;
    } cases[] = {
        {Accept, DriveAction::Forward},     {Back, DriveAction::Back},
        {ButtonX, DriveAction::CarButton},  {ButtonY, DriveAction::Action},
        {LeftShoulder, DriveAction::Boost}, {RightShoulder, DriveAction::Boost},
        {Select, DriveAction::Action},      {Pause, DriveAction::Action},
        {Left, DriveAction::Left},          {Right, DriveAction::Right},
    };
    for (const auto& c : cases) {
        raised.clear();
        // Passes a release on purpose: the relay has to hand on the state it was given, not just
        // report a press.
        EXPECT_TRUE(relay->HandleCommand(c.command, false));
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0], std::pair(c.action, false)) << static_cast<int>(c.command);
    }
    raised.clear();
    // False tells the caller that the relay did not take the command, so it is left for others.
    EXPECT_FALSE(relay->HandleCommand(Up, true));
    EXPECT_FALSE(relay->HandleCommand(Down, true));
    EXPECT_TRUE(raised.empty());
}

TEST_F(Driving, AControllersButtonsDriveDuringAPauseToo) {
    Begin();
    int requests = 0;
    const Subscription counting = input->ActionRequested.Subscribe([&] { ++requests; });
    paused = true;
    hub.SendGamePadConnected(true);
    // The press and the release of one button have to make one request together, not one each.
    for (const bool down : {true, false}) {
        hub.SendButton(Buttons::Start, down);
        Step();
    }
    EXPECT_EQ(requests, 1);
    hub.SendButton(Buttons::A, true);
    Step();
    // The input takes the button during the pause. Whether the car gets it is not asked here, as
    // its values are frozen until the pause ends.
    EXPECT_EQ(input->GetKeyThrottle(), 0.6f);
}

TEST_F(Driving, TiltingSteersWhereThereIsASensor) {
    // The sensor has to be there before Begin, since the scheme falls back to the wheel without
    // one.
    hub.SendAccelerometerPresent(true);
    manager.GetSettings().SetTiltSensitivity(0.5f);
    Begin(ControlScheme::Tilt);
    EXPECT_FALSE(IsShown("steering_wheel"));
    // Half of the steering is reached at 0.2875, a tilt of 0.012 is too small to count, and -0.7
    // lies past the end and is held at -1.
    for (const auto& [tilt, steering] : {std::pair{0.2875f, 0.5f}, {0.012f, 0.0f}, {-0.7f, -1.0f}}) {
        hub.SendAcceleration({0, tilt, -1});
        EXPECT_NEAR(SettledSteering(), steering, 1e-4);
    }
    // One more sensor can exist beside the one that the input steers by; a further one is refused
    // with an exception.
    const AccelerometerSensor second;
    EXPECT_THROW(AccelerometerSensor(), std::logic_error);
    input.reset();
    // Destroying the input stops its sensor, and the second one, which was not started, does not
    // keep the state up.
    EXPECT_EQ(AccelerometerSensor::GetState(), SensorState::Disabled);
}

TEST_F(Driving, TiltStartsAndStopsItsOwnSensor) {
    hub.SendAccelerometerPresent(true);
    TiltSteering tilt;
    tilt.SetSensitivity(0.5f);
    tilt.Start();
    ASSERT_TRUE(tilt.IsActive());
    // Starting twice does no harm, and the single Stop below is enough to end it.
    tilt.Start();
    // Given to the steering directly, so the result does not depend on a step or on the hub.
    tilt.OnReading({.acceleration = {0, 0.2875f, -1}});
    EXPECT_NEAR(tilt.GetValue(), 0.5f, 1e-4);
    tilt.Stop();
    EXPECT_FALSE(tilt.IsActive());
}

TEST_F(Driving, ASensorReadBeforeItIsStartedPublishesZeroThatIsNoData) {
    hub.SendAccelerometerPresent(true);
    AccelerometerSensor sensor;
    int published = 0;
    const Subscription counting = sensor.CurrentValueChanged.Subscribe([&](const auto&) { ++published; });
    // Reading without a start still raises the event, with zero as the value. A listener has to
    // ask IsDataValid to tell this from a real reading of zero.
    sensor.Read();
    EXPECT_EQ(published, 1);
    EXPECT_EQ(sensor.GetCurrentValue().acceleration, Vector3::Zero);
    EXPECT_FALSE(sensor.IsDataValid());

    sensor.Start();
    hub.SendAcceleration({0, 0.5f, -1});
    sensor.Read();
    EXPECT_TRUE(sensor.IsDataValid());
    EXPECT_EQ(sensor.GetCurrentValue().acceleration, Vector3(0, 0.5f, -1));
    sensor.Stop();
    // The last reading must not linger: after the stop the value is zero again and marked as
    // invalid.
    sensor.Read();
    EXPECT_FALSE(sensor.IsDataValid());
    EXPECT_EQ(sensor.GetCurrentValue().acceleration, Vector3::Zero);
    EXPECT_EQ(AccelerometerSensor::GetState(), SensorState::Disabled);
}

TEST_F(Driving, TheButtonsHootAndAskForHelp) {
    Begin();
    int requests = 0;
    const Subscription counting = input->ActionRequested.Subscribe([&] { ++requests; });
    input->GetActionButton().SetSize(48, 48);  // its picture is in an atlas that is not loaded here
    Tap("ActionButton");
    EXPECT_EQ(requests, 1);
    pickupsLeft = 0;
    // The input does not watch the number by itself. The event makes it ask GetPickupsLeft again,
    // and at 0 the action button disappears.
    PickupsChanged.Raise();
    input->HandleInput(DriveAction::Action, false);
    EXPECT_FALSE(IsShown("ActionButton"));
    EXPECT_EQ(requests, 1);

    // Keeps hold of the first car, because `car` is about to point to another one.
    const CarController& first = *car;
    // The press has no release, so the horn is still sounding when the car is changed and the
    // input destroyed.
    Touch(Pressed, CentreOf("CarButton"));
    EXPECT_TRUE(first.IsSignalRecent());
    car = &AddCar("second", "van_white", {0, 200});
    input.reset();
    Step(200);
    EXPECT_FALSE(first.IsSignalRecent()) << "the horn of the car that was left";
    // The input takes all of its controls off the layer when it ends.
    EXPECT_TRUE(layer->GetChildren().empty());
}

TEST_F(Driving, AHintIgnoresEarlyTapsAndCaptionsCountStages) {
    // Stands in for the clock, so that the time a hint has been up is set to the tick and does not
    // depend on the machine.
    ManualCalendar calendar(DateTime(2024, 5, 1));
    HintStep hint(std::make_shared<ImageButton>("Hint"));
    hint.GetElement().SetSize(1024, 768);
    int completions = 0;
    const Subscription counting = hint.Completed.Subscribe([&] { ++completions; });
    // The first tap comes after 2 seconds and is too early. The second Show does not start the
    // time anew, so the next tap comes at 4 seconds and counts.
    for (const int expected : {0, 1}) {
        hint.Show();
        calendar.Advance(TimeSpan::FromSeconds(2));
        Tap("Hint");
        EXPECT_EQ(completions, expected);
    }
    // A tap on the very moment the hint has been up for its time counts.
    hint.Hide();
    // After a Hide the time starts from zero. One tick short of the minimum is not ready, and the
    // minimum itself is.
    hint.Show();
    calendar.Advance(HintStep::MinimumShowTime - TimeSpan::FromTicks(1));
    EXPECT_FALSE(hint.IsReady());
    calendar.Advance(TimeSpan::FromTicks(1));
    Tap("Hint");
    EXPECT_EQ(completions, 2);

    manager.GetLevelData().captions = {{"Park", 0}, {"Park again", 0}};
    // Captions are numbered from 0 but shown from 1, so index 1 of two captions reads 2/2.
    EXPECT_EQ(LevelMessage::ForCaption(1).text, "2/2  Park again");
}

TEST_F(Driving, TheFootprintOfTheControlsIsWhereTheyAreLaidOutInEveryScheme) {
    // The pictures need their real sizes here, which come from the atlas.
    EngineServices::TextureAtlasManager->LoadAtlas(TextureAtlasManager::AtlasPath("hud"));
    const auto find = [](Point picture) {
        // The result is dereferenced unchecked, so the size asked for has to be in the table.
        return &*std::ranges::find_if(kControlsFootprints, [&](const ControlsFootprint& footprint) {
            return footprint.pictureWidth == picture.x && footprint.pictureHeight == picture.y;
        });
    };
    std::vector<std::pair<Point, const ControlsFootprint*>> pictures;
    for (const ControlsFootprint& footprint : kControlsFootprints)
        pictures.emplace_back(Point{footprint.pictureWidth, footprint.pictureHeight}, &footprint);
    // Wider pictures lay out as the one of 1280 pixels with their shape.
    for (const auto& [wider, like] : {std::pair{Point{1920, 1080}, Point{1280, 720}},
                                      {Point{2560, 1440}, Point{1280, 720}},
                                      {Point{1600, 1200}, Point{1280, 960}},
                                      {Point{1680, 1050}, Point{1280, 800}}}) {
        // Each larger size is checked against the entry of its own shape: 1920 by 1080 and 1280 by
        // 720 are both 16 to 9.
        pictures.emplace_back(wider, find(like));
    }
    // Left, top, right and bottom, in the level's units.
    using Edges = std::array<float, 4>;
    const auto edges = [](const ControlsFootprint::Box& box) {
        return Edges{box.left, box.top, box.right, box.bottom};
    };
    const auto near = [](const Edges& a, const Edges& b) {
        // All four edges have to lie within half a unit, which leaves room for rounding but not
        // for a control in the wrong place.
        return std::ranges::all_of(std::views::iota(0, 4),
                                   [&](int i) { return std::abs(a[i] - b[i]) <= 0.5f; });
    };

    Settings& settings = manager.GetSettings();
    for (const auto& [picture, footprint] : pictures) {
        // Comes before the rest because the view, the virtual screen and the control scale all
        // follow from the picture size.
        MainGame::SetUpResolution(picture.x, picture.y);
        ASSERT_EQ(DisplayMetrics::ViewWidth, ControlsFootprint::kViewWidth);
        ASSERT_EQ(DisplayMetrics::ViewHeight, static_cast<int>(footprint->viewHeight));
        layer->SetSize(static_cast<float>(ScreenMetrics::VirtualWidth),
                       static_cast<float>(ScreenMetrics::VirtualHeight));
        const float scale = ControlScale();
        for (const ControlsScheme& scheme : kControlsSchemes) {
            const std::string where = fmt::format(
                "{}x{}, steering {}, throttle {}{}", picture.x, picture.y, static_cast<int>(scheme.steering),
                static_cast<int>(scheme.throttle), scheme.mirrored ? ", mirrored" : "");
            // The old input goes before the sensor and the settings change, so it does not see a
            // state that is meant for the next one.
            input.reset();
            // The sensor is present for the tilt schemes alone, or the wheel would stand in for it
            // and the pictures would not match.
            hub.SendAccelerometerPresent(scheme.steering == ControlScheme::Tilt);
            settings.controlScheme = scheme.steering;
            settings.throttleControl = scheme.throttle;
            settings.mirroredControls = scheme.mirrored;
            // Where the level's bar and its pause button are, for the action button to keep clear of them.
            input.emplace(*this, *layer, footprint->pauseButton.right * scale,
                          footprint->pauseButton.bottom * scale, footprint->topBar.bottom * scale);
            input->SetEnabled(true);
            Step();

            const ControlsFootprint::Controls controls = footprint->GetControls(scheme);
            std::vector<Edges> expected;
            // Copied because found places are removed below, while the table serves the next
            // scheme too.
            for (const ControlsFootprint::Box& box : controls.boxes) expected.push_back(edges(box));
            if (controls.wheel) {
                expected.push_back(edges(*controls.wheel));
                // The wheel is also compared by name. In the matching below any picture of the
                // right size and place could pass for it.
                const UiElementPtr wheel = layer->GetChild("steering_wheel");
                const Vector2 topLeft = wheel->ToGlobal(0, 0) / scale;
                const Vector2 bottomRight = wheel->ToGlobal(wheel->GetSize()) / scale;
                EXPECT_TRUE(
                    near({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, edges(*controls.wheel)))
                    << "the wheel at " << where;
            }
            // Every picture that shows has its place, and every place its picture.
            for (const Edges& laidOut : ShownPictures(scale)) {
                const auto match =
                    std::ranges::find_if(expected, [&](const Edges& e) { return near(e, laidOut); });
                EXPECT_NE(match, expected.end())
                    << fmt::format("{} at {}", laidOut, where) << " is in no place of the footprint";
                // A place is used up by its first picture, so two pictures in the same place are
                // noticed. What remains in the end are places where nothing is shown.
                if (match != expected.end()) expected.erase(match);
            }
            EXPECT_TRUE(expected.empty()) << fmt::format("{}", expected) << " shows nothing at " << where;
        }
    }
    input.reset();
    hub.SendAccelerometerPresent(false);
    settings.mirroredControls = false;
    // The resolution is static and outlives this test, so it goes back to the size that the
    // fixture is built for.
    MainGame::SetUpResolution(1024, 768);
}

}  // namespace
}  // namespace game
