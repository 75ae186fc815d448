/*
 * Drives a ShapeBodyBuilder by hand, with no level running, and reads its lists back after each
 * call. Time enters through Update, which feeds the registered items; targets enter through
 * AddKnownTarget and move on through MarkReached; bodies are placed through one reused record. The
 * known targets also bear on the items, since enough of them hold the steps back. Object templates
 * come from the global GameManager, so the fixture has to load them before a key can be looked up.
 */
#include "game/physics/shape_body_builder.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/game_manager.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/physics_world.hpp"
#include "support/game/game_fixture.hpp"

namespace game {
namespace {

constexpr TimeSpan kTenMs = TimeSpan::FromMilliseconds(10);

class BodyBuilderTest : public support::GameFixture {
protected:
    BodyBuilderTest() {
        Make();
        GameManager::Instance->LoadObjectTemplates();
    }

    /// Registers an item that counts how often it comes round.
    TimedItem& Counted(std::string key, int period, int& steps) {
        // The callback keeps a reference to the caller's counter, so the counter must live as long
        // as updates are made. The period is in milliseconds.
        return builder.RegisterItem(std::move(key), period, [&steps](TimedItem&) { ++steps; });
    }

    // Declared before the builder, which takes its address; members are built in this order and
    // destroyed in reverse, so the owner outlives the builder.
    LevelPlayState owner;
    ShapeBodyBuilder builder{&owner};
};

TEST_F(BodyBuilderTest, StartsEmptyWithAnUnfilledPlacementAndItsOwner) {
    EXPECT_EQ(builder.GetPlayState(), &owner);
    EXPECT_TRUE(builder.GetTimedItems().empty());
    EXPECT_TRUE(builder.GetKnownTargets().empty());
    EXPECT_TRUE(builder.GetReachedTargets().empty());
    EXPECT_TRUE(builder.GetItemLookup().empty());
    const LevelObjectRecord& placement = builder.GetScratchPlacement();
    EXPECT_TRUE(placement.name.empty());
    EXPECT_TRUE(placement.templateName.empty());
    EXPECT_EQ(static_cast<int>(placement.kind), 0);
    EXPECT_EQ(static_cast<int>(placement.layer), 0);
    for (const float number : {placement.x, placement.y, placement.rotation, placement.scale})
        EXPECT_EQ(number, 0);
    EXPECT_FALSE(placement.visible);
    EXPECT_EQ(placement.variant, 0);

    // An owner is optional: null is accepted both at construction and later through the setter.
    const ShapeBodyBuilder orphan(nullptr);
    EXPECT_EQ(orphan.GetPlayState(), nullptr);
    builder.SetPlayState(nullptr);
    EXPECT_EQ(builder.GetPlayState(), nullptr);
}

TEST_F(BodyBuilderTest, ItemsComeRoundOncePerPeriodAndKeepTheRemainder) {
    int fast = 0, slow = 0, stopped = 0;
    Counted("van_blue", 30, fast);
    TimedItem& slowItem = Counted("van_blue", 25, slow);
    Counted("van_blue", 10, stopped).active = false;

    // Nine updates make 90 ms. The 30 ms item steps at 30, 60 and 90. The 25 ms item reaches 30
    // and keeps 5, reaches 25 at 50 ms and keeps 0, reaches 30 at 80 ms and keeps 5, then gains
    // the last 10 to stand at 15.
    for (int i = 0; i < 9; ++i) builder.Update(kTenMs);
    EXPECT_EQ(fast, 3);
    EXPECT_EQ(slow, 3) << "at 30, 50 and 80 ms";
    EXPECT_FLOAT_EQ(slowItem.accumulated, 15);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(builder.GetTimedItems().back()->accumulated, 0) << "an inactive item gains no time";

    // A long frame wraps the time instead of catching up.
    builder.Update(TimeSpan::FromMilliseconds(95));
    // One update gives at most one step. The fast item goes from 0 to 95 and steps once, though 30
    // fits three times; the slow one goes from 15 to 110, steps once and keeps 110 mod 25 = 10.
    EXPECT_EQ(fast, 4);
    EXPECT_EQ(slow, 4);
    EXPECT_FLOAT_EQ(slowItem.accumulated, 10);
}

TEST_F(BodyBuilderTest, EightKnownTargetsHoldTheStepsButNotTheClock) {
    int steps = 0;
    TimedItem& item = Counted("van_blue", 20, steps);
    for (int i = 0; i < 7; ++i) builder.AddKnownTarget(Entity::Create());
    builder.Update(TimeSpan::FromMilliseconds(20));
    EXPECT_EQ(steps, 1) << "seven targets";

    builder.AddKnownTarget(Entity::Create());
    // The item starts from 0 again after its first step, so 25 ms would be enough for another.
    // With eight targets the step is withheld, yet the time still wraps to 25 - 20 = 5, so no
    // overdue step is stored up.
    builder.Update(TimeSpan::FromMilliseconds(25));
    EXPECT_EQ(steps, 1) << "eight targets";
    EXPECT_FLOAT_EQ(item.accumulated, 5);
}

TEST_F(BodyBuilderTest, AStepMayRegisterAnItemThatBeginsWithTheNextUpdate) {
    int later = 0;
    builder.RegisterItem("van_blue", 10, [&](TimedItem& self) {
        // The running item switches itself off and then adds to the list that Update is working
        // through. The new item must get none of the current 10 ms, or it would already have
        // stepped when the first update returns.
        self.active = false;
        Counted("van_blue", 10, later);
    });
    builder.Update(kTenMs);
    ASSERT_EQ(builder.GetTimedItems().size(), 2u);
    EXPECT_EQ(later, 0);
    builder.Update(kTenMs);
    EXPECT_EQ(later, 1);
}

TEST_F(BodyBuilderTest, EachKeyIsLookedUpOnceAndItsTemplateGoesOnTheItem) {
    const ObjectTemplate* van = GameManager::Instance->GetObjectTemplates().TryGet("van_blue");
    ASSERT_NE(van, nullptr);
    int steps = 0;
    EXPECT_EQ(Counted("van_blue", 10, steps).value, van);
    EXPECT_EQ(Counted("no_such_thing", 10, steps).value, nullptr);
    EXPECT_EQ(Counted("van_blue", 10, steps).key, "van_blue");
    // Three items share two keys. The failed lookup takes an entry as well, so a missing template
    // is remembered like a found one.
    EXPECT_EQ(builder.GetItemLookup().size(), 2u);

    // The answer is kept, even once the table has changed.
    GameManager::Instance->GetObjectTemplates().Clear();
    // Only the pointer value is compared here; the template behind it is not read after the table
    // has been cleared.
    EXPECT_EQ(builder.LookUp("van_blue"), van);
    EXPECT_EQ(builder.LookUp("no_such_thing"), nullptr);
    EXPECT_EQ(ShapeBodyBuilder(nullptr).LookUp("van_blue"), nullptr) << "a new builder asks anew";

    // Zero and negative periods are refused before anything is added, which is why the item count
    // below is still three.
    EXPECT_THROW(builder.RegisterItem("van_blue", 0, {}), std::invalid_argument);
    EXPECT_THROW(builder.RegisterItem("van_blue", -5, {}), std::invalid_argument);
    EXPECT_EQ(builder.GetTimedItems().size(), 3u);
}

TEST_F(BodyBuilderTest, TheResetReleasesTheItemsAndForgetsTheTargetsAndTheRun) {
    const auto held = std::make_shared<int>(0);
    // The callback captures the shared pointer by value, so the use count shows whether the
    // builder still stores the callback: 2 while it does, 1 once it is destroyed.
    builder.RegisterItem("van_blue", 10, [held](TimedItem&) { ++*held; });
    ASSERT_EQ(held.use_count(), 2);
    const EntityPtr target = Entity::Create();
    builder.AddKnownTarget(target);
    EXPECT_FALSE(builder.MarkReached(*target));

    builder.Reset();
    EXPECT_EQ(held.use_count(), 1) << "the step and what it holds are let go";
    EXPECT_EQ(builder.GetPlayState(), nullptr);
    EXPECT_TRUE(builder.GetTimedItems().empty());
    EXPECT_TRUE(builder.GetKnownTargets().empty());
    // The reached list survives the reset, unlike the known targets and the items.
    EXPECT_EQ(builder.GetReachedTargets().size(), 1u);
    builder.Update(TimeSpan::FromSeconds(1));
    EXPECT_EQ(*held, 0);
}

TEST_F(BodyBuilderTest, OnlyKnownTargetsAreReachedAndEachOnce) {
    const EntityPtr first = Entity::Create(), second = Entity::Create(), stranger = Entity::Create();
    builder.AddKnownTarget(first);
    builder.AddKnownTarget(second);
    // Four additions leave two known targets: the repeated one and the null are dropped without an
    // error.
    builder.AddKnownTarget(first);
    builder.AddKnownTarget(nullptr);
    EXPECT_EQ(builder.GetKnownTargets().size(), 2u);

    CheckpointTracker& tracker = builder;
    // The result tells whether the target had been reached before, so the first call gives false
    // and a repeat gives true. The list keeps the order of reaching, not of adding, and an unknown
    // target throws without changing it.
    EXPECT_FALSE(tracker.MarkReached(*second));
    EXPECT_TRUE(tracker.MarkReached(*second));
    EXPECT_FALSE(tracker.MarkReached(*first));
    EXPECT_EQ(builder.GetReachedTargets(), (std::vector{second, first}));
    EXPECT_THROW(tracker.MarkReached(*stranger), std::invalid_argument);
    EXPECT_EQ(builder.GetReachedTargets().size(), 2u);
}

TEST_F(BodyBuilderTest, ABodyIsPlacedThroughTheOneRecord) {
    PhysicsWorld world;
    b2Body& crate = world.CreateBody(b2_dynamicBody);
    b2Body& wall = world.CreateBody(b2_staticBody);
    const LevelObjectRecord* record = &builder.GetScratchPlacement();

    // Positions are divided by 20 for the physics world, so (200, -40) becomes (10, -2), while the
    // returned vector stays in the units passed in. Degrees become radians without being wrapped:
    // -180 gives minus pi, not plus pi.
    EXPECT_EQ(builder.PlaceBody(crate, {200, -40}, 90), Vector2(200, -40));
    EXPECT_EQ(builder.PlaceBody(wall, {60, 100}, -180), Vector2(60, 100));
    EXPECT_FLOAT_EQ(crate.GetPosition().x, 10);
    EXPECT_FLOAT_EQ(crate.GetPosition().y, -2);
    EXPECT_NEAR(crate.GetAngle(), b2_pi / 2, 1e-6);
    EXPECT_FLOAT_EQ(wall.GetPosition().x, 3);
    EXPECT_FLOAT_EQ(wall.GetPosition().y, 5);
    EXPECT_NEAR(wall.GetAngle(), -b2_pi, 1e-6);

    EXPECT_EQ(&builder.GetScratchPlacement(), record);
    // The record now describes the wall, since the second placement overwrote the crate's values.
    // Whoever needs them longer must copy them before the next PlaceBody.
    EXPECT_EQ(record->x, 60);
    EXPECT_EQ(record->y, 100);
    EXPECT_EQ(record->rotation, -180);
}

}  // namespace
}  // namespace game
