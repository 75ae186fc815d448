/*
 * Checks which coin the camera director leads to as coins vanish one by one. The test spawns
 * pickups, begins a run, collects the coins in the order they were spawned, then hides the nearest
 * ones in turn and asks again.
 */
#include "game/level/career/camera_director.hpp"

#include <gtest/gtest.h>

#include "engine/ui/ui_element.hpp"
#include "game/entities/views/pickup_view_component.hpp"
#include "game/physics/camera_controller.hpp"
#include "run_fixture.hpp"

namespace game {
namespace {

using CameraDirectorTest = RunTest;

PickupViewComponent& ViewOf(const EntityPtr& pickup) {
    return *pickup->Get<PickupViewComponent>();
}

// The first coin of the level, taken or not, sets how far the way to a coin may lead.
TEST_F(CameraDirectorTest, TheWayLeadsToTheNearestCoinNoFartherThanTheLevelsFirstCoin) {
    yard->Pickup("coin", 200);
    // Nearer than the coins, but never a target.
    yard->Pickup("gem", 20);
    yard->Pickup("coin", -500);
    yard->Pickup("coin", 0, 150);
    Begin();
    CameraController camera(run);
    const auto root = std::make_shared<UiElement>("Root");
    const CameraDirector director(run, camera, *root);
    Wait(1);
    // With the centre less than 25 off, the coin at 150 is under 175 away and the one at 200 over
    // 175, so their order is certain.
    ASSERT_LT(Vector2::Distance(run.GetViewCentre(), Vector2::Zero), 25);

    std::vector<EntityPtr> coins;
    for (const EntityPtr& pickup : run.GetSpawnedB()) {
        const auto* view = pickup->Get<PickupViewComponent>();
        if (view && view->IsCoin()) coins.push_back(pickup);
    }
    ASSERT_EQ(coins.size(), 3u);
    EXPECT_EQ(director.FindTarget(), ViewOf(coins[2]).GetPosition());
    ViewOf(coins[2]).SetVisible(false);
    EXPECT_EQ(director.FindTarget(), ViewOf(coins[0]).GetPosition());
    ViewOf(coins[0]).SetVisible(false);
    EXPECT_EQ(director.FindTarget(), std::nullopt) << "the coin left is farther than the first";
}

}  // namespace
}  // namespace game
