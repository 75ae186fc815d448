#include <gtest/gtest.h>

#include "game/entities/controls/key_driving.hpp"
#include "playtest/driver/autopilot.hpp"

namespace game {
namespace {

/// The wheel's mean over two seconds, after one to settle, when the autopilot's keys hold it at `wanted`.
double HeldSteering(double wanted) {
    KeyDriving keys;
    double sum = 0;
    int frames = 0;
    for (int frame = 0; frame < 180; ++frame) {
        if (frame % playtest::kStepsPerKeyChange == 0) {
            const int side = playtest::ChooseSteeringKey(keys, wanted);
            keys.Set(DriveAction::Left, side < 0);
            keys.Set(DriveAction::Right, side > 0);
        }
        keys.Update(kFixedStep);
        if (frame >= 60) {
            sum += keys.GetSteering();
            ++frames;
        }
    }
    return sum / frames;
}

TEST(KeyAutopilot, HoldsTheWheelOnAverageWhereTheFollowerWantsItFromStraightToFullLock) {
    // Within half of what a held key turns the wheel between two changes.
    const double halfATurn =
        0.5 * playtest::kStepsPerKeyChange * kFixedStep.GetTotalSeconds() / KeyDriving::kSecondsToFullLock;
    for (const double wanted : {0.0, 0.1, 0.25, 0.4, 0.6, 0.8, 1.0, -0.3, -1.0})
        EXPECT_NEAR(HeldSteering(wanted), wanted, halfATurn + 1e-4) << wanted;
}

}  // namespace
}  // namespace game
