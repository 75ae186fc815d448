#include "game/entities/controls/drive_input.hpp"

#include "base/calendar.hpp"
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
#include "game/entities/controls/controls_footprint.hpp"
#include "game/entities/controls/drive_run.hpp"
#include "game/entities/messages/hint_step.hpp"
#include "game/entities/messages/level_message.hpp"
#include "game/physics/physics_units.hpp"
#include "game/ui/buttons/counter_badge_button.hpp"
#include "yard_fixture.hpp"

namespace game {
namespace {

using enum TouchLocationState;

class Driving : public YardTest, public IDriveRun {
protected:
    Driving() : YardTest({1024, 768}) {
        EngineServices::InputManager->SetScale(1);
        layer->SetSize(1024, 768);
    }

    void Begin(ControlScheme scheme = ControlScheme::Wheel,
               ThrottleControl throttle = ThrottleControl::Lever) {
        manager.GetSettings().controlScheme = scheme;
        manager.GetSettings().throttleControl = throttle;
        input.emplace(*this, *layer, 0, 0, 0);
        input->SetEnabled(true);
        Step();
    }

    CarController* GetCurrentCar() const override { return car; }
    int GetPickupsLeft() const override { return pickupsLeft; }
    bool IsPaused() const override { return paused; }
    void BeforeStep() override {
        if (input) input->Update(paused ? TimeSpan::Zero() : kFixedStep);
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
    void Touch(TouchLocationState state, Vector2 position, int finger = 0) {
        hub.SendTouch(finger, state, position);
        Step();
    }
    void Tap(std::string_view name) {
        Touch(Pressed, CentreOf(name));
        Touch(Released, CentreOf(name));
    }
    float SettledSteering() {
        Step(70);
        return car->GetSteering();
    }

    InputHub& hub = platform.GetInput();
    std::shared_ptr<ElementGroup> layer =
        EngineServices::UiHost->AddLayer(std::make_shared<ElementGroup>("Hud"));
    CarController* car = &AddPlayer();
    int pickupsLeft = 1;
    bool paused = false;
    std::optional<DriveInput> input;
};

TEST(KeyDriving, TheWheelTurnsAtARateAndComesBackAndTheThrottleClosesAtOnce) {
    using enum DriveAction;
    constexpr DriveAction kNone = DriveAction::Action;  // drives nothing
    const struct {
        DriveAction action;
        bool pressed;
        double seconds;  // then passes
        float steering;
        float throttle;
    } script[] = {
        {Right, true, 0.1, 0.2f, 0},  // a tap steers a little
        {Right, false, 0.025, 0.1f, 0},
        {kNone, false, 1, 0, 0},       // and the wheel comes back to the centre, no further
        {Right, true, 1, 1, 0},        // a held key goes to full lock, no further
        {Left, true, 0.125, 0.5f, 0},  // the later key wins: back at the centre's rate
        {kNone, false, 0.375, -0.5f, 0},
        {Left, false, 0.375, 0.5f, 0},  // the earlier one takes over again
        {Right, false, 0.125, 0, 0},
        {Forward, true, 0.35, 0, 0.3f},  // the throttle opens gently
        {kNone, false, 1, 0, 0.6f},
        {Boost, true, 0, 0, 1},
        {Back, true, 0, 0, 0},  // reversing first closes the throttle, which brakes
        {kNone, false, 0.35, 0, -0.5f},
        {Boost, false, 0, 0, -0.3f},
        {Back, false, 0, 0, 0},
        {kNone, false, 0.7, 0, 0.6f},
        {Forward, false, 0, 0, 0},
    };
    KeyDriving keys;
    for (const auto& line : script) {
        SCOPED_TRACE(
            fmt::format("{} {} then {} s", static_cast<int>(line.action), line.pressed, line.seconds));
        keys.Set(line.action, line.pressed);
        // In frames, as the game updates it.
        for (double left = line.seconds; left > 1e-9; left -= kFixedStep.GetTotalSeconds())
            keys.Update(TimeSpan::FromSeconds(std::min(left, kFixedStep.GetTotalSeconds())));
        EXPECT_NEAR(keys.GetSteering(), line.steering, 1e-4);
        EXPECT_NEAR(keys.GetThrottle(), line.throttle, 1e-4);
    }

    keys.Set(Forward, true);
    keys.Set(Left, true);
    keys.Neutralise();
    keys.Update(TimeSpan::FromSeconds(1));
    EXPECT_EQ(keys.GetThrottle(), 0) << "until the next press";
    EXPECT_EQ(keys.GetSteering(), 0);
    keys.Set(Right, true);
    keys.Update(TimeSpan::FromSeconds(1));
    EXPECT_EQ(keys.GetSteering(), 1);
}

TEST_F(Driving, KeysDriveTheCarAndAPauseFreezesThem) {
    Begin();
    Key(Keys::W, true);
    Key(Keys::D, true);
    const float steering = car->GetSteering();
    const float throttle = car->GetThrottle();
    EXPECT_GT(steering, 0);
    EXPECT_LT(steering, 0.1f);
    EXPECT_GT(throttle, 0);
    paused = true;
    EXPECT_EQ(SettledSteering(), steering);
    EXPECT_EQ(car->GetThrottle(), throttle);
    paused = false;
    EXPECT_EQ(SettledSteering(), 1);
    EXPECT_EQ(car->GetThrottle(), 0.6f);

    input->SetEnabled(false);
    EXPECT_EQ(SettledSteering(), 0);
    EXPECT_EQ(car->GetThrottle(), 0);
    input->SetEnabled(true);
    EXPECT_EQ(SettledSteering(), 1) << "the key is still down";
}

TEST_F(Driving, OneFingerTurnsTheWheelWhileAnotherWorksTheLever) {
    manager.GetSettings().wideWheelRange = true;
    Begin(ControlScheme::Tilt);
    ASSERT_TRUE(IsShown("steering_wheel")) << "without a sensor the wheel stands in";
    const Vector2 hubCentre = CentreOf("steering_wheel");
    Touch(Pressed, hubCentre + Vector2(30, 0));
    for (int eighth = 1; eighth <= 6; ++eighth)
        Touch(Moved, hubCentre + DirectionOf(eighth * MathHelper::kPiOver4) * 30);
    Touch(Pressed, {900, 100}, 1);
    EXPECT_NEAR(SettledSteering(), 0.5f, 1e-4);
    EXPECT_EQ(car->GetThrottle(), 1);
    Touch(Moved, {900, 760}, 1);
    EXPECT_EQ(car->GetThrottle(), -1);
    Touch(Released, {100, 760}, 1);
    EXPECT_EQ(car->GetThrottle(), 0);

    Touch(Released, hubCentre);
    Tap("steering_wheel");
    EXPECT_EQ(SettledSteering(), 0) << "a tap while it springs back";
}

TEST_F(Driving, TheSliderIsProgressiveOnEitherSide) {
    Begin(ControlScheme::Slider);
    for (const bool mirrored : {false, true, false}) {
        manager.GetSettings().mirroredControls = mirrored;
        input->ApplySettings();
        EXPECT_EQ(CentreOf("slider_track").x > 512, mirrored);
        EXPECT_EQ(CentreOf("lever_track").x < 512, mirrored);
        Touch(Pressed, CentreOf("slider_track") + Vector2(98.5f / 2, 40));
        EXPECT_NEAR(SettledSteering(), 0.2875f, 1e-4);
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
    EXPECT_NEAR(car->GetForwardSpeed(), 12 - 31 * 0.06f, 0.01);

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

    car = nullptr;
    for (const char* control : {"pedal_accelerator", "GearLever", "CarButton"}) Tap(control);
    EXPECT_EQ(input->GetThrottle(), 0);
}

TEST_F(Driving, AControllerTakesOverTheDisplayAndDrives) {
    Begin();
    hub.SendGamePadConnected(true);
    hub.SendAxes({.leftStick = {-1, 0}, .rightTrigger = 1});
    EXPECT_EQ(SettledSteering(), -1);
    EXPECT_EQ(car->GetThrottle(), 1);
    EXPECT_TRUE(IsShown("slider_track"));
    EXPECT_FALSE(IsShown("CarButton"));

    hub.SendAxes({.leftStick = {0.05f, 0}});
    hub.SendButton(Buttons::DPadRight, true);
    hub.SendButton(Buttons::B, true);
    EXPECT_EQ(SettledSteering(), 1) << "a resting stick leaves the buttons alone";
    EXPECT_EQ(car->GetThrottle(), -0.6f);
}

TEST_F(Driving, TiltingSteersWhereThereIsASensor) {
    hub.SendAccelerometerPresent(true);
    manager.GetSettings().SetTiltSensitivity(0.5f);
    Begin(ControlScheme::Tilt);
    EXPECT_FALSE(IsShown("steering_wheel"));
    for (const auto& [tilt, steering] : {std::pair{0.2875f, 0.5f}, {0.012f, 0.0f}, {-0.7f, -1.0f}}) {
        hub.SendAcceleration({0, tilt, -1});
        EXPECT_NEAR(SettledSteering(), steering, 1e-4);
    }
    const AccelerometerSensor second;
    EXPECT_THROW(AccelerometerSensor(), std::logic_error);
    input.reset();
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
    PickupsChanged.Raise();
    input->HandleInput(DriveAction::Action, false);
    EXPECT_FALSE(IsShown("ActionButton"));
    EXPECT_EQ(requests, 1);

    const CarController& first = *car;
    Touch(Pressed, CentreOf("CarButton"));
    EXPECT_TRUE(first.IsSignalRecent());
    car = &AddCar("second", "van_white", {0, 200});
    input.reset();
    Step(200);
    EXPECT_FALSE(first.IsSignalRecent()) << "the horn of the car that was left";
    EXPECT_TRUE(layer->GetChildren().empty());
}

TEST_F(Driving, AHintIgnoresEarlyTapsAndCaptionsCountStages) {
    ManualCalendar calendar(DateTime(2024, 5, 1));
    HintStep hint(std::make_shared<ImageButton>("Hint"));
    hint.GetElement().SetSize(1024, 768);
    int completions = 0;
    const Subscription counting = hint.Completed.Subscribe([&] { ++completions; });
    for (const int expected : {0, 1}) {
        hint.Show();
        calendar.Advance(TimeSpan::FromSeconds(2));
        Tap("Hint");
        EXPECT_EQ(completions, expected);
    }

    manager.GetLevelData().captions = {{"Park", 0}, {"Park again", 0}};
    EXPECT_EQ(LevelMessage::ForCaption(1).text, "2/2  Park again");
}

TEST_F(Driving, TheFootprintOfTheControlsIsWhereTheyAreLaidOut) {
    EngineServices::TextureAtlasManager->LoadAtlas(TextureAtlasManager::AtlasPath("hud"));
    const auto find = [](Point picture) {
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
        pictures.emplace_back(wider, find(like));
    }

    for (const auto& [picture, footprint] : pictures) {
        MainGame::SetUpResolution(picture.x, picture.y);
        ASSERT_EQ(DisplayMetrics::ViewWidth, ControlsFootprint::kViewWidth);
        ASSERT_EQ(DisplayMetrics::ViewHeight, static_cast<int>(footprint->viewHeight));
        layer->SetSize(static_cast<float>(ScreenMetrics::VirtualWidth),
                       static_cast<float>(ScreenMetrics::VirtualHeight));
        input.reset();
        Begin();
        const std::pair<const char*, ControlsFootprint::Box> places[] = {
            {"steering_wheel", footprint->wheel},      {"CarButton", footprint->carButton},
            {"ActionButton", footprint->actionButton}, {"lever_track", footprint->leverTrack},
            {"lever_knob", footprint->leverKnob},
        };
        for (const auto& [name, box] : places) {
            const UiElementPtr element = layer->GetChild(name);
            ASSERT_TRUE(element->IsVisible()) << name;
            // From the virtual screen to the level's units.
            const Vector2 topLeft = element->ToGlobal(0, 0) / ControlScale();
            const Vector2 bottomRight = element->ToGlobal(element->GetSize()) / ControlScale();
            for (const auto& [laidOut, expected] :
                 {std::pair{topLeft.x, box.left}, std::pair{topLeft.y, box.top},
                  std::pair{bottomRight.x, box.right}, std::pair{bottomRight.y, box.bottom}}) {
                EXPECT_NEAR(laidOut, expected, 0.5f) << name << " at " << picture.x << "x" << picture.y;
            }
        }
    }
    MainGame::SetUpResolution(1024, 768);
}

}  // namespace
}  // namespace game
