/*
 * Drives a LevelPlayState through small levels and checks its clock, stages, rules, pickups,
 * traffic and pay. Each test first writes walls, areas, cars and rules into the level data through
 * the yard, then begins a run, which reads them, and drives the car along the x axis. Results are
 * read from the run, from the incident counts, from the player's statistics or from events whose
 * subscriptions are kept in the fixture's lifetime. Several tests begin more than one run, so
 * statistics add up over them, while stages and pickups start anew.
 */
#include "game/level/run/level_play_state.hpp"

#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>

#include <cmath>

#include "base/random_source.hpp"
#include "engine/animation/animation_library.hpp"
#include "engine/content/xml_key_frame_factory.hpp"
#include "engine/core/engine_services.hpp"
#include "framework/math/math_helper.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/prefs_store.hpp"
#include "game/entities/traffic/auto_driver.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/views/marker_component.hpp"
#include "game/entities/views/pickup_view_component.hpp"
#include "game/level/results/level_result.hpp"
#include "game/level/run/level_objectives.hpp"
#include "game/level/seasonal_variant.hpp"
#include "game/physics/collision_filter.hpp"
#include "game/physics/physics_units.hpp"
#include "game/physics/physics_world.hpp"
#include "game/physics/physics_world_component.hpp"
#include "game/physics/shape_body_builder.hpp"
#include "game/physics/traffic/traffic_manager.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/scenes/atlases.hpp"
#include "game/services/named_entity_registry.hpp"
#include "run_fixture.hpp"
#include "support/game/game_fixture.hpp"
#include "test_yard.hpp"

namespace game {
namespace {

// A run starts paused, so the first step counts nothing, and starting it twice throws.
TEST_F(RunTest, TakesAtMostOneStepAFrameAndNoneWhilePaused) {
    run.Start(nullptr);
    EXPECT_THROW(run.Start(nullptr), std::logic_error);
    run.Step({{}, kFixedStep});
    EXPECT_EQ(run.GetStepCount(), 0);

    run.Resume();
    // Half a second is worth many steps, yet one is taken and the rest is dropped. Were it kept,
    // the short frames that follow would each take a step too.
    run.Step({{}, TimeSpan::FromSeconds(0.5)});
    EXPECT_EQ(run.GetStepCount(), 1);
    // Four frames of half a step add up to two steps, which with the one before makes three.
    for (int i = 0; i < 4; ++i) run.Step({{}, TimeSpan::FromTicks(kFixedStep.GetTicks() / 2)});
    EXPECT_EQ(run.GetClock().total, kFixedStep * 3);

    run.Fail();
    run.Step({{}, kFixedStep});
    EXPECT_EQ(run.GetStepCount(), 3);

    // Subscribed after the failure, so the list holds only what Stop does: a lost run goes back
    // through Running before it is Created again.
    std::vector<RunState> states;
    lifetime += run.StateChanged.Subscribe([&](RunState, RunState state) { states.push_back(state); });
    run.Stop();
    EXPECT_EQ(states, (std::vector{RunState::Running, RunState::Created}));
}

// The letter tells the events apart: n for a stage announced, r for a stage completed.
TEST_F(RunTest, TheFirstStageIsAnnouncedAtTheStartEvenInALevelWithoutStages) {
    std::vector<std::pair<char, int>> events;
    lifetime += run.NextStage.Subscribe([&](int stage) { events.emplace_back('n', stage); });
    lifetime += run.StageReached.Subscribe([&](int stage) { events.emplace_back('r', stage); });
    GameManager::Instance->GetLevelData().captions.clear();
    Begin();
    run.AdvanceStage();
    EXPECT_EQ(events, (std::vector<std::pair<char, int>>{{'n', 0}})) << "no stage to complete";

    // With one stage, the first advance completes stage 0 and announces no other, as none follows.
    // The second finds nothing left to complete and raises nothing.
    yard->Stage();
    events.clear();
    Begin();
    run.AdvanceStage();
    run.AdvanceStage();
    EXPECT_EQ(events, (std::vector<std::pair<char, int>>{{'n', 0}, {'r', 0}}));
}

TEST_F(RunTest, TakesTheObjectsAndTheTrafficItIsHanded) {
    Begin();
    const EntityPtr car = run.GetCurrentCarEntity();
    run.SetSpawnedA({car});
    run.SetSpawnedB({car, car});
    EXPECT_EQ(run.GetSpawnedA(), std::vector<EntityPtr>{car});
    EXPECT_EQ(run.GetSpawnedB().size(), 2u);
    auto traffic = std::make_unique<TrafficManager>(run);
    // Taken before the move, which leaves the unique_ptr empty; the run owns the manager
    // afterwards.
    TrafficManager* handed = traffic.get();
    run.GetTraffic()->Dispose();
    run.SetTraffic(std::move(traffic));
    EXPECT_EQ(run.GetTraffic(), handed);
    // One step with the new manager in place, to show that the run works with what it was handed.
    Wait(1);
}

// The builder lives from Start to Stop: there is none before, and a new one with no timed items
// after the next Start.
TEST_F(RunTest, EachRunHasABodyBuilderThatItsStepsTickAndItsStopResets) {
    EXPECT_EQ(run.GetBodyBuilder(), nullptr);
    run.Start(nullptr);
    ShapeBodyBuilder* builder = run.GetBodyBuilder();
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->GetPlayState(), &run);
    // The registered callback holds a copy of this pointer. A use count back at 1 after Stop
    // therefore proves that the callback itself was destroyed, not merely no longer called.
    const auto held = std::make_shared<int>(0);
    builder->RegisterItem("van_blue", 40, [held](TimedItem&) { ++*held; });

    run.Step({{}, kFixedStep});
    EXPECT_EQ(*held, 0) << "paused";
    run.Resume();
    // Six steps at sixty a second make 100 ms, so an item due every 40 ms comes at 40 and 80 ms
    // and not yet at 120. The paused step before adds nothing.
    for (int i = 0; i < 6; ++i) run.Step({{}, kFixedStep});
    EXPECT_EQ(*held, 2) << "every 40 ms of the run's clock";

    run.Stop();
    EXPECT_EQ(run.GetBodyBuilder(), nullptr);
    EXPECT_EQ(held.use_count(), 1);
    run.Start(nullptr);
    ASSERT_NE(run.GetBodyBuilder(), nullptr);
    EXPECT_TRUE(run.GetBodyBuilder()->GetTimedItems().empty());
}

// The level has two stages. The first rule completes one and hands over to the second car, and the
// last rule completes the other and finishes the run.
TEST_F(RunTest, StagesFollowEachOtherAndChangeTheCar) {
    yard->Stage();
    yard->Car("second", "van_blue", 300, 70);
    yard->Area("first", 80, 260);
    yard->Area("last", 420, 700);
    // Written in capitals to show that a condition's name is matched whatever its case. The
    // heading is a quadrant, 0 being the one the car starts in.
    yard->Rule({{"CAR_STOPPED"}, {"car_in_area", "first"}, {"heading", "0"}},
               {{"advance_stage"}, {"select_car", "second"}});
    // Shares its area with the finishing rule, but asks for the opposite heading. If headings were
    // ignored, it would fail the run before the finish.
    yard->Rule({{"car_stopped"}, {"car_in_area", "last"}, {"heading", "2"}}, {{"fail"}});
    // The second advance finds no stage left, so the index ends at 2 and not 3. The fail after the
    // finish must not turn a finished run into a lost one.
    yard->Rule({{"car_stopped"}, {"car_in_area", "last"}},
               {{"advance_stage"}, {"advance_stage"}, {"finish"}, {"fail"}});
    Begin();
    CarController& first = Car();
    DriveTo(60);
    EXPECT_EQ(run.GetStageIndex(), 0) << "half of the car is outside";
    // Throttle up to 140 and then none, so that the car comes to rest inside the first area. The
    // loop ends as soon as the current car is another one, or after 200 steps if the rule never
    // fires.
    for (int i = 0; i < 200 && &Car() == &first; ++i) {
        first.SetThrottle(GetX() < 140 ? 0.4f : 0);
        Wait(1);
    }
    EXPECT_EQ(run.GetStageIndex(), 1);
    ASSERT_EQ(Car().GetName(), "second");
    // The reference still names the car driven first, which must no longer obey the controls after
    // the change.
    EXPECT_FALSE(first.IsControlled());

    DriveTo(520);
    EXPECT_EQ(run.GetState(), RunState::Finished);
    EXPECT_EQ(run.GetStageIndex(), 2);
    EXPECT_FALSE(Car().IsControlled());
    EXPECT_EQ(Stats().stagesCompleted, 2);
}

// The first rule counts n up to 3, at which the second sets done and takes n back to 2. Done then
// keeps the first rule from counting again, though n is no longer 3.
TEST_F(RunTest, TriggersKeepCountAndShowAndHideThings) {
    for (const char* name : {"sign", "arrow1", "arrow2"}) yard->Marker(name);
    yard->Marker("flag").visible = false;
    yard->Car("ghost", "van_blue", 0, 300).visible = false;
    // Lies on the car's way but is hidden by its new name before the car arrives, so the count of
    // pickups left stays at 1.
    LevelObjectRecord& coin = yard->Pickup("coin", 100);
    coin.name = "prize";
    yard->AtStart({"set_pref", "n", "0"});
    // The flag does not keep the rule from being carried out: n could not get from 0 to 3 without
    // it.
    yard->Rule({{"pref_not_equals", "n", "3"}, {"pref_not_equals", "done", "yes"}}, {{"increment_pref", "n"}})
        .enabled = false;
    yard->Rule({{"pref_equals", "n", "3"}}, {{"set_pref", "done", "yes"},
                                             {"decrement_pref", "n"},
                                             {"hide", "sign"},
                                             {"hide", "prize"},
                                             {"show", "ghost"},
                                             {"hide_matching", "arrow"},
                                             {"show_matching", "fl"},
                                             {"dance"}});
    Begin();
    DriveTo(200);

    // Preferences are kept as text, numbers included, hence the quotes.
    EXPECT_EQ(PrefsStore::Get("n"), "2");
    EXPECT_TRUE(LevelObjectives::PrefsEqual("done", "yes"));
    EXPECT_FALSE(LevelObjectives::PrefsEqual("done", "Yes")) << "compared exactly";
    for (const char* name : {"sign", "arrow1", "arrow2"})
        EXPECT_FALSE(Named(name)->Get<MarkerComponent>()->IsVisible()) << name;
    EXPECT_TRUE(Named("flag")->Get<MarkerComponent>()->IsVisible());
    EXPECT_TRUE(Named("ghost")->Get<CarController>()->IsVisible());
    EXPECT_EQ(run.GetPickupsLeft(), 1) << "a hidden coin cannot be taken";
    EXPECT_TRUE(Logged("dance"));
}

// The wall is in the level but off from the start, so the car passes x = 100 without a hit.
// Entering the area beyond turns it on behind the car, and the way back ends against it.
TEST_F(RunTest, GatesOpenAndCloseBehindTheCar) {
    yard->Wall("gate", 100);
    yard->Area("beyond", 200, 500);
    yard->AtStart({"disable_object", "gate"});
    yard->Rule({{"car_in_area", "beyond"}}, {{"enable_object", "gate"}});
    Begin();
    DriveTo(300);
    EXPECT_EQ(Stats().wallHits, 0);
    DriveTo(0);
    EXPECT_GT(incidents.Count(IncidentKind::Bump), 0);
    // The car was sent to 0; that it is still beyond 140 shows that the closed gate holds it.
    EXPECT_GT(GetX(), 140);
}

TEST_F(RunTest, ATrailerIsHitchedParkedAndLeft) {
    // Both names of the action must do the same.
    for (const char* hitch : {"attach_trailer", "hitch_trailer"}) {
        // Sets up the yard anew, so that the second round does not build on the rules and areas of
        // the first.
        yard.emplace(GameManager::Instance->GetLevelData());
        yard->AtStart({hitch, "caravan_white"});
        yard->Area("pitch", 20, 260);
        yard->Rule({{"trailer_in_area", "pitch"}, {"car_stopped"}},
                   {{"detach_trailer"}, {"replace_car", "taxi"}});
        std::vector<std::string> parked;
        // Lives for one round only; kept in lifetime, the first round's subscription would write
        // to a list that is gone.
        const Subscription watching =
            run.CarParked.Subscribe([&](CarController& car) { parked.push_back(car.GetTemplate().name); });
        Begin();
        ASSERT_TRUE(Car().GetTrailer());
        DriveTo(220);

        // The trailer is parked first, by the detaching, and then the car that drew it, as the
        // taxi takes its place.
        EXPECT_EQ(parked, (std::vector<std::string>{"caravan_white", "hatch_red"}));
        EXPECT_FALSE(Car().GetTrailer());
        EXPECT_EQ(Car().GetTemplate().name, "taxi");
        EXPECT_TRUE(Car().IsControlled());
        // The taxi stands where the replaced car stopped, not at the level's start.
        EXPECT_NEAR(GetX(), 240, 30);
    }
    // One trailer from each round, as the statistics run on across both.
    EXPECT_EQ(Stats().trailersParked, 2);
}

TEST_F(RunTest, ACheckpointBringsCarAndTrailerBack) {
    yard->AtStart({"attach_trailer", "trailer_blue"});
    yard->Area("pit", 200, 500);
    yard->Rule({{"car_in_area", "pit"}}, {{"fail"}});
    Begin();
    // Without a saved checkpoint there is nothing to go back to, and the call says so by returning
    // false.
    EXPECT_FALSE(run.RestoreCheckpoint());

    // Added after the attaching, so the trailer is already hitched when the checkpoint is saved.
    yard->AtStart({"save_checkpoint"});
    Begin();
    // Read before driving off, as the position to which the trailer must come back.
    const Vector2 trailerStart = Car().GetTrailerController()->GetBodyPosition();
    DriveTo(300);
    ASSERT_EQ(run.GetState(), RunState::Lost);
    ASSERT_TRUE(run.RestoreCheckpoint());
    // Ten steps on, the run must still be running: the car is out of the pit, so its rule does not
    // fail the run again.
    Wait(10);
    EXPECT_EQ(run.GetState(), RunState::Running);
    EXPECT_NEAR(GetX(), 0, 1);
    EXPECT_NEAR(Car().GetTrailerController()->GetBodyPosition().x, trailerStart.x, 0.05);
}

TEST_F(RunTest, EachPickupIsTakenOnceAndIsBackForTheNextRun) {
    yard->Pickup("coin", 100);
    // Lies 400 to the side and is out of the car's reach, so that one coin stays behind.
    yard->Pickup("coin", 100, 400);
    yard->Pickup("gem", 160);
    yard->Pickup("compass", 220);
    std::string taken;
    lifetime += run.PickupCollected.Subscribe([&] { taken += "coin "; });
    lifetime += run.SecondKindCollected.Subscribe([&] { taken += "gem "; });
    lifetime += run.OtherKindCollected.Subscribe([&] { taken += "compass "; });
    for (int round = 0; round < 2; ++round) {
        taken.clear();
        Begin();
        DriveTo(300);
        // Passing the same places again on the way back must take nothing a second time.
        DriveTo(0);
        EXPECT_EQ(taken, "coin gem compass ");
        // Only coins are counted: two in all and one left, whatever became of the gem and the
        // compass.
        EXPECT_EQ(run.GetPickupsLeft(), 1);
        EXPECT_EQ(run.GetPickupsTotal(), 2);
    }
}

TEST_F(RunTest, OnlyARedLightThatFacesTheCarCounts) {
    // The light is a line across the road at x = 70, and the order of its two points tells which
    // way it faces. Drawn from -60 to 60 it faces the car, which comes from x = 0; drawn the other
    // way, the same red light doesn't count.
    const struct {
        const char* type;
        float firstY;
        int expected;
    } cases[] = {{"light_red", -60, 1}, {"light_red", 60, 0}, {"light_green", -60, 0}};
    for (const auto& c : cases) {
        yard.emplace(GameManager::Instance->GetLevelData());
        yard->Shape("light", c.type, {{70, c.firstY}, {70, -c.firstY}});
        Begin();
        DriveTo(200);
        EXPECT_EQ(incidents.Count(IncidentKind::RedLight), c.expected) << c.type << " " << c.firstY;
    }
}

TEST_F(RunTest, AParkedCarThatIsHitSoundsItsAlarm) {
    yard->Car("parked", "van_blue", 150, 0);
    Begin();
    // Marks the car as hit at each impact, which starts the second of protection.
    lifetime += run.CarImpact.Subscribe([&] { Car().SetHit(true); });
    Car().SetThrottle(0.4f);
    while (Stats().impacts == 0 && run.GetStepCount() < 300) Wait(1);
    // 45 steps are three quarters of a second, still within the protection, so pushing on against
    // the parked car adds no impact.
    Wait(45);
    EXPECT_EQ(Stats().impacts, 1) << "a hit protects for a second";
    EXPECT_TRUE(Named("parked")->Get<CarController>()->AreLightsOn());
}

TEST_F(RunTest, TrafficAppearsOutOfSightAndWaitsForThePlayer) {
    for (const bool fan : {false, true}) {
        TrafficManager::DebugSensorFan = fan;
        yard.emplace(GameManager::Instance->GetLevelData());
        yard->Lane("road", {-1000, 0}, {1000, 0});
        Begin();
        // A reference to the manager's own list, so its size follows the traffic as the run steps.
        const std::vector<EntityPtr>& cars = run.GetTraffic()->GetActiveCars();
        Wait(1);
        ASSERT_TRUE(cars.empty());
        const b2Body* sensor = nullptr;
        // Looks through every body of the physics world for the sensor, which is told by the
        // collision category of its first fixture.
        for (const b2Body* body = PhysicsWorldComponent::Instance->GetWorld()->GetB2World().GetBodyList();
             body; body = body->GetNext()) {
            const b2Fixture* fixture = body->GetFixtureList();
            if (fixture && fixture->GetFilterData().categoryBits == CollisionFilter::kSensorFan)
                sensor = body;
        }
        ASSERT_EQ(sensor != nullptr, fan);
        if (fan) {
            EXPECT_TRUE(sensor->IsEnabled());
            EXPECT_EQ(sensor->GetPosition().x, 1.7014117e38f) << "waits far from everything";
            EXPECT_EQ(sensor->GetAngle(), 0);
        }
        while (cars.empty() && run.GetStepCount() < 200) Wait(1);
        ASSERT_EQ(cars.size(), 1u);
        // The player stands at 0, so a car left of minus half the view's width comes in beyond the
        // edge of the picture.
        EXPECT_LT(cars[0]->Get<TransformComponent>()->GetPosition().x, -DisplayMetrics::ViewWidth / 2);

        // Thirty seconds in which the player blocks the lane, so the cars pile up behind it
        // without a crash.
        Wait(30 * 60);
        EXPECT_GE(cars.size(), 5u) << "a queue has formed";
        EXPECT_LE(cars.size(), TrafficManager::kMaxActiveCars);
        EXPECT_EQ(incidents.Count(IncidentKind::TrafficCrash), 0) << "fan " << fan;
        // The first car of the queue has stopped short of the player.
        EXPECT_NEAR(cars[0]->Get<TransformComponent>()->GetPosition().x, -140, 60) << "fan " << fan;
    }
}

// A car comes onto a lane only where it has run a spacing on from the lane's start, which only a car of more
// than 35.5 m, longer than any of the game's, notices.
TEST_F(RunTest, AVeryLongCarComesOnlyAfterItsSpacingAlongTheLane) {
    // A copy of an ordinary car, given its own name and length, so that only the size differs.
    ObjectTemplate longCar = *GameManager::Instance->GetObjectTemplates().TryGet("hatch_blue");
    longCar.name = "long_load";
    longCar.modelName = "long_load";
    longCar.sourceRect.width = 712;  // 35.6 m: the first two points of a lane come short by 7.4 and 2.4 m
    GameManager::Instance->GetObjectTemplates().Fill({longCar});
    // Half the width would be the edge of the view; three quarters puts the whole lane out of
    // sight, so its points are not ruled out for being seen.
    const float x = DisplayMetrics::ViewWidth * 0.75f;
    std::vector<Vector2> points;
    for (float y = -300; y <= 300; y += 100) points.push_back({x, y});
    yard->Shape("side", "lane", points);
    GameManager::Instance->GetLevelData().areas.push_back({"side", "long_load", 200});
    Begin();
    const std::vector<EntityPtr>& cars = run.GetTraffic()->GetActiveCars();
    while (cars.empty() && run.GetStepCount() < 300) Wait(1);
    ASSERT_EQ(cars.size(), 1u);
    const Vector2 start = cars[0]->Get<AutoDriver>()->GetTarget();
    EXPECT_NEAR(start.x, ToMetres(x), 1e-4);
    // The points lie 100 units or 5 m apart, so the shortfall goes from 7.4 to 2.4 m and is gone
    // at the third point, where y is -100.
    EXPECT_NEAR(start.y, ToMetres(-100.0f), 1e-4);
}

TEST_F(RunTest, ALaneThatIsSwitchedOffEmptiesAndBrokenLanesAreDropped) {
    yard->Lane("road", {-1000, 300}, {1000, 300}, "any");
    // Two equal points give a lane without length or direction, which is dropped.
    yard->Shape("dot", "lane", {{5, 5}, {5, 5}});
    GameManager::Instance->GetLevelData().areas.push_back({"dot", "any", 100});
    // Names a lane for which the level has no shape.
    GameManager::Instance->GetLevelData().areas.push_back({"nowhere", "any", 100});
    Begin();
    EXPECT_FALSE(run.GetTraffic()->FindLane("dot"));
    EXPECT_FALSE(run.GetTraffic()->FindLane("nowhere"));
    Wait(5 * 60);
    EXPECT_EQ(run.GetTraffic()->GetActiveCars().size(), 2u);
    run.SetObjectEnabled("road", false);
    // Cars already on the road are not removed at once; forty seconds give them time to drive off,
    // and no new ones come.
    Wait(40 * 60);
    EXPECT_TRUE(run.GetTraffic()->GetActiveCars().empty());
}

// The cars stand at y = 0 and y = 100. The racer gets the one farther from the opponent, and the
// other is taken away.
TEST_F(RunTest, ARacerStartsInTheirOwnCarAwayFromTheOpponent) {
    yard->Car("other", "hatch_blue", 0, 100);
    yard->AtStart({"select_car", "other"});
    // An opponent at 10 is near the player's car, so the other is taken, and at 90 it is the
    // reverse. At 50 both are equally far, and the other is taken.
    const struct {
        float opponentY;
        const char* taken;
        const char* cleared;
    } cases[] = {{10, "other", "player"}, {90, "player", "other"}, {50, "other", "player"}};
    for (const auto& c : cases) {
        run.Start(nullptr, RaceStart{"car3", Vector2(0, c.opponentY)});
        EXPECT_EQ(Car().GetName(), c.taken);
        EXPECT_EQ(Car().GetTemplate().name, "car3");
        EXPECT_FALSE(Named(c.cleared));
        run.Stop();
    }
    // The racer's car replaces the template for the run only; the level data still names the car
    // it had before.
    EXPECT_EQ(GameManager::Instance->GetLevelData().FindPlacement("player")->templateName, "hatch_red");
}

TEST(HeadingQuadrant, WrapsAndLeavesNoGap) {
    using namespace MathHelper;
    // An eighth of a turn, about 0.785, still belongs to quadrant 0, and 0.8 is just past it.
    // Negative angles wrap, so -0.1 is in 0 and a quarter turn back in 3; five half turns come out
    // as one half turn, quadrant 2.
    const std::pair<float, int> cases[] = {{0, 0},         {kPiOver4, 0}, {0.8f, 1},   {kPi, 2},
                                           {-kPiOver2, 3}, {-0.1f, 0},    {5 * kPi, 2}};
    for (const auto& [angle, quadrant] : cases)
        EXPECT_EQ(LevelObjectives::GetHeadingQuadrant(angle), quadrant) << angle;
}

TEST_F(RunTest, MoneyFollowsCoinsIncidentsAndTheSeason) {
    // One life left still gives grade 3, and more than five lives give no more than grade 5.
    const std::pair<int, int> grades[] = {{1, 3}, {2, 3}, {3, 4}, {4, 4}, {5, 5}, {8, 5}};
    for (const auto& [lives, grade] : grades)
        EXPECT_EQ(LevelResult::GradeFromCount(run, lives), grade) << lives;

    Begin();
    run.SetPickupsTotal(5);
    // Four of five coins taken: full lives alone do not make a run perfect.
    run.SetPickupsLeft(1);
    EXPECT_FALSE(LevelResult::IsPerfect(run, 5));
    incidents.Increment(IncidentKind::Bump);
    LevelResult result(run, incidents, 4, false);
    // The four coins bring 2000 and the stage 1000. One bump costs 15 percent of these 3000, which
    // is 450, and leaves 2550 to be paid.
    EXPECT_EQ(result.GetDeduction2(), 450);
    const int before = Wallet::Instance->GetPrimary();
    result.Claim();
    // Claiming a second time must pay nothing more.
    result.Claim();
    EXPECT_EQ(Wallet::Instance->GetPrimary() - before, 2550);

    for (int i = 0; i < 5; ++i) incidents.Increment(IncidentKind::TrafficCrash);
    // With five traffic crashes on top of the bump, the deductions use up the whole pay and the
    // total is 0.
    EXPECT_EQ(LevelResult(run, incidents, 3, false).GetTotal(), 0);

    // The dressing chosen on this date depends on the clock's second: at 0 the four coins bring
    // the usual 500 each, at 1 they bring double.
    for (const auto& [second, bonus] : {std::pair(0, 2000), std::pair(1, 4000)}) {
        calendar.Set(DateTime(2014, 10, 25, 0, 0, second));
        SeasonalVariant::Instance->ChooseVariant();
        EXPECT_EQ(LevelResult(run, incidents, 3, false).GetPickupBonus(), bonus);
        EXPECT_EQ(result.GetPickupBonus(), bonus) << "the season is read at each call";
        EXPECT_EQ(result.GetTotal(), 2550) << "the total stays as it was paid";
    }
    EXPECT_EQ(PickupViewComponent::CoinFrames.prefix, "coin_pumpkin");

    SeasonalVariant& variant = *SeasonalVariant::Instance;
    EXPECT_EQ(variant.GetPickupFrameCount(), 20);
    // Values set by hand hold only until the next choice, which the end of this test shows.
    variant.SetPickupFramePrefix("coin_test");
    variant.SetPickupFrameCount(3);
    variant.SetIconRegion("icon_test");
    variant.SetMenuContentName("menu_test");
    EXPECT_STREQ(variant.GetPickupFramePrefix(), "coin_test");
    EXPECT_EQ(variant.GetPickupFrameCount(), 3);
    EXPECT_STREQ(variant.GetIconRegion(), "icon_test");
    EXPECT_STREQ(variant.GetMenuContentName(), "menu_test");
    // A day out of season, for which the choice goes back to the plain coin with its 21 frames
    // instead of the 20 of the pumpkin.
    calendar.Set(DateTime(2015, 1, 1));
    variant.ChooseVariant();
    EXPECT_STREQ(variant.GetPickupFramePrefix(), "coin") << "a new choice dresses the game anew";
    EXPECT_EQ(variant.GetPickupFrameCount(), 21);
}

}  // namespace
}  // namespace game
