#include <gtest/gtest.h>

#include "base/random_source.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/level/career/level_scene.hpp"
#include "game/level/run/level_play_state.hpp"
#include "playtest/driver/autopilot.hpp"
#include "playtest/driver/start_level.hpp"

namespace game {
namespace {

/// What may still be owed at the end, spread over the two seconds.
constexpr double kHeldSteeringMiss = 0.02;

/// The wheel's mean over two seconds, after one to settle, when the autopilot's keys hold it at `wanted`.
double HeldSteering(double wanted) {
    playtest::SteeringKeys keys;
    float steering = 0;
    int side = 0;
    double sum = 0;
    int frames = 0;
    for (int frame = 0; frame < 180; ++frame) {
        if (frame % playtest::kStepsPerKeyChange == 0) side = keys.Choose(steering, wanted);
        steering = DriveInput::SmoothSteering(steering, static_cast<float>(side));
        if (frame >= 60) {
            sum += steering;
            ++frames;
        }
    }
    return sum / frames;
}

TEST(KeyAutopilot, HoldsTheWheelOnAverageWhereTheFollowerWantsItFromStraightToFullLock) {
    for (const double wanted : {0.0, 0.1, 0.25, 0.4, 0.6, 0.8, 1.0, -0.3, -1.0})
        EXPECT_NEAR(HeldSteering(wanted), wanted, kHeldSteeringMiss) << wanted;
}

TEST(KeyAutopilot, ComesOutOfATargetThatItStandsInAskewAndGoesInAgain) {
    playtest::Driver driver;
    RandomSource::Shared().Seed(224);
    LevelPlayState& run = *playtest::StartLevel(driver, 224).GetPlayState();
    // Taking bends and reversing three quarters faster than the keys do, and with the left key held as well
    // for the first second and a half of the reversing, the car stops by the farm's trailer askew and off to
    // one side, which does not hitch it.
    const levelgen::Pace brisk{.reverseSpeed = 105, .cornering = 367.5};
    constexpr int kSlipFrames = 90;
    constexpr float kMoving = 0.5f;  // metres a second
    int returns = 0;
    int slipped = 0;
    bool forwards = true;
    playtest::Autopilot autopilot(driver, run, 224, playtest::Autopilot::Hands::Keys, brisk);
    const bool won = autopilot.DriveToEnd([&] {
        const float speed = run.GetCurrentCar()->GetForwardSpeed();
        if (slipped < kSlipFrames && run.GetStageIndex() == 0 && speed < -kMoving) {
            // Pressed anew whenever the autopilot lets it go.
            driver.GetInput().SendKey(Keys::Left, true);
            if (++slipped == kSlipFrames) driver.GetInput().SendKey(Keys::Left, false);
        }
        if (run.GetStageIndex() == 0 && std::abs(speed) > kMoving && (speed > 0) != forwards) {
            forwards = speed > 0;
            returns += forwards ? 1 : 0;
        }
        return false;
    });
    ASSERT_EQ(slipped, kSlipFrames);
    EXPECT_TRUE(won);
    // Off forwards, back to the trailer, and forwards again before the hitch.
    EXPECT_GE(returns, 1);
}

}  // namespace
}  // namespace game
