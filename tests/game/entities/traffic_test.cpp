/*
 * Checks traffic lights and computer cars in an empty level, frame by frame. Before each physics
 * step BeforeStep lets the driver sense, by rays or by the contacts of a fan-shaped body, and then
 * decide; the step moves the car, and the event raised after it moves the lights on. Tests place
 * lights and cars, step, and read lamps, obstacle, throttle and position. Paths and body positions
 * are in metres, while positions given to AddCar and AddLight are 20 to the metre.
 */
#include <box2d/b2_contact.h>
#include <box2d/b2_polygon_shape.h>

#include "game/entities/traffic/auto_driver.hpp"
#include "game/entities/traffic/traffic_light_view.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/physics/collision_filter.hpp"
#include "game/physics/shape_vertex_factory.hpp"
#include "yard_fixture.hpp"

namespace game {
namespace {

class Traffic : public YardTest {
protected:
    // The flag is static and would otherwise stay on for later tests, even when a test ends early.
    ~Traffic() override { TrafficSensing::DebugSensorFan = false; }

    /// A computer car at the origin, heading +x along the path.
    void AddDriver(std::vector<Vector2> points = {{0, 0}, {60, 0}}) {
        path.points = std::move(points);
        const LevelObjectRecord origin;
        const EntityPtr entity = EntityFactory::CreateComputerCar(Template("saloon_blue"), &origin);
        car = entity->Get<CarController>();
        driver = entity->Get<AutoDriver>();
        driver->InitState(path, 0, 0);
    }

    /// Across the road at x = 15 m, for cars that head +x.
    EntityPtr AddLight(const char* type, bool startSequence = false) {
        return EntityFactory::CreateTrafficLight({"light", type, {{300, -50}, {300, 50}}}, stepped,
                                                 startSequence);
    }

    void BeforeStep() override {
        if (!driver) return;
        if (fan) {
            for (b2ContactEdge* edge = fan->GetContactList(); edge; edge = edge->next) {
                // Box2D lists a contact as soon as the bounding boxes overlap; only a touching one
                // means that the fan reaches the body.
                if (edge->contact->IsTouching()) driver->OnSensorBody(*edge->other);
            }
        } else {
            driver->CastSensorRays();
        }
        // Sensing has to come first, since the obstacle found decides the throttle.
        driver->Update();
        // Done before the physics step, which then finds the contacts that the next frame reads.
        if (fan) driver->UpdateSensorCone(*fan);
    }

    DrivePath path;
    CarController* car = nullptr;
    AutoDriver* driver = nullptr;
    // Null to sense by rays. A test that sets it has to remove the body itself, as no entity owns
    // it and the fixture expects an empty world at the end.
    b2Body* fan = nullptr;
};

/// A letter for each lamp that is on; blinking green counts as on.
std::string LampsOf(const Entity& light) {
    // The view's green goes dark between blinks, so green is read from the component's phase
    // instead.
    const TrafficLightView& view = *light.Get<TrafficLightView>();
    return std::string(view.IsRedLit() ? "R" : "") + (view.IsAmberLit() ? "A" : "") +
           (light.Get<TrafficLightComponent>()->IsGreen() ? "G" : "");
}

TEST_F(Traffic, LightsRunThroughTheirPhases) {
    const EntityPtr lights[] = {AddLight("light_red"), AddLight("light_green"), AddLight("light_red", true)};
    int starts = 0;
    const Subscription counting =
        lights[2]->Get<TrafficLightComponent>()->SequenceEnded.Subscribe([&] { ++starts; });
    std::string seen[3];
    // Half a second in, so that each sample falls mid-second, clear of the phase changes.
    Step(30);
    for (int second = 0; second < 12; ++second, Step(60)) {
        for (int i = 0; i < 3; ++i) seen[i] += LampsOf(*lights[i]);
        EXPECT_EQ(lights[0]->Get<TrafficLightComponent>()->IsViolation(), seen[0].back() == 'R');
        EXPECT_FALSE(lights[2]->Get<TrafficLightComponent>()->IsViolation());
    }
    // Red for 4 s, green for 4 s, amber for 2 s and red again. The second light starts with 2 s of
    // green, and the start sequence has 2 s each of red and amber, then stays green.
    EXPECT_EQ(seen[0], "RRRRGGGGAARR");
    EXPECT_EQ(seen[1], "GGAARRRRGGGG");
    EXPECT_EQ(seen[2], "RRAAGGGGGGGG");
    EXPECT_EQ(starts, 1);
}

TEST_F(Traffic, ARoadLightKeepsItsPhaseButBlinksOnWhileTheRunIsPaused) {
    const EntityPtr light = AddLight("light_green");
    Step();
    int lit = 0;
    // Only the game's frames run here, so stepped is not raised and the phase stands still. The
    // 300 frames are 5 s, well past this light's first 2 s of green.
    for (int frame = 0; frame < 300; ++frame, game.Step())
        lit += light->Get<TrafficLightView>()->IsGreenLit();
    EXPECT_NEAR(lit, 150, 15);
    EXPECT_EQ(LampsOf(*light), "G");
}

TEST_F(Traffic, ADriverFollowsItsPathThroughParkedCarsToTheEnd) {
    // 200 is 10 m along the path, right in the driver's way.
    AddCar("parked", "van_white", {200, 0});
    AddDriver({{0, 0}, {20, 0}, {26, 2}, {28, 8}, {28, 30}});
    for (int i = 0; i < 900 && !driver->IsFinished(); ++i) Step();
    EXPECT_TRUE(driver->IsFinished());
    EXPECT_LT(Vector2::Distance(car->GetBodyPosition(), path.points.back()), 1);
}

TEST_F(Traffic, ADriverGivenAnotherPathGoesOnFromItsTargetAlongThatPath) {
    AddDriver();
    DrivePath turn{{{0, 0}, {20, 0}, {26, 2}, {28, 8}, {28, 30}}};
    // The driver keeps the pointer, so turn has to outlive its last update.
    driver->SetPath(&turn);
    EXPECT_EQ(driver->GetPath(), &turn);
    for (int i = 0; i < 900 && !driver->IsFinished(); ++i) Step();
    EXPECT_TRUE(driver->IsFinished());
    EXPECT_LT(Vector2::Distance(car->GetBodyPosition(), turn.points.back()), 1);
}

TEST_F(Traffic, ADriverWaitsAtRedAndGoesAtGreen) {
    AddLight("light_red");
    AddDriver();
    // 230 steps end just short of the red's 240; the 120 after them reach into the green, which
    // lasts until step 480.
    Step(230);
    EXPECT_EQ(driver->GetObstacleClass(), ObstacleClass::RedLight);
    EXPECT_LT(car->GetBodyPosition().x + car->GetLength() / 2, 15);
    EXPECT_LT(car->GetSpeed(), 0.5f);
    Step(120);
    EXPECT_GT(car->GetBodyPosition().x, 20);
}

TEST_F(Traffic, ADriverWaitsForThePlayerAndBacksOffFromTheHorn) {
    CarController& player = AddPlayer("hatch_red", {125, 0});
    AddDriver();
    Step(10);
    EXPECT_EQ(driver->GetObstacleClass(), ObstacleClass::Player);
    EXPECT_EQ(car->GetThrottle(), 0);

    player.StartSignal();
    Step();
    // Under the horn the throttle is the clearance less 0.5, so a car nearer than that reverses.
    EXPECT_NEAR(car->GetThrottle(), driver->GetClearance() - 0.5f, 1e-6);
    EXPECT_LT(car->GetThrottle(), 0);
}

TEST_F(Traffic, AStopLineMeetsSensorFansOnlyWhileNotGreen) {
    b2Body& sensor = physics.CreateBody(b2_dynamicBody);
    // Box2D skips contacts with no body awake, so a sleeping sensor could miss the light's change.
    sensor.SetSleepingAllowed(false);
    b2PolygonShape square;
    square.SetAsBox(1, 1, {15, 0}, 0);
    sensor.CreateFixture(&square, 1);
    collision::kSensorFan.ApplyTo(sensor);
    const CarController& player = AddPlayer("hatch_red", {300, 0});
    const EntityPtr light = AddLight("light_green");
    const auto touchesLine = [&](const b2Body& body) {
        for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
            if (edge->contact->IsTouching() &&
                edge->other->GetUserData().pointer == reinterpret_cast<uintptr_t>(light.get())) {
                return true;
            }
        }
        return false;
    };
    // The checks at steps 30, 150 and 510 fall in the first green (to 120), the amber (to 240) and
    // the next green (from 480).
    Step(30);
    ASSERT_TRUE(light->Get<TrafficLightComponent>()->IsGreen());
    EXPECT_FALSE(touchesLine(sensor));
    EXPECT_TRUE(touchesLine(player.GetVehicle()->GetBody()));
    Step(120);
    ASSERT_FALSE(light->Get<TrafficLightComponent>()->IsGreen());
    EXPECT_TRUE(touchesLine(sensor));
    EXPECT_TRUE(touchesLine(player.GetVehicle()->GetBody()));
    Step(360);
    ASSERT_TRUE(light->Get<TrafficLightComponent>()->IsGreen());
    EXPECT_FALSE(touchesLine(sensor));

    light->Dispose();
    physics.GetWorld()->RemoveBody(sensor);
}

TEST_F(Traffic, TheSensorFanStopsADriverToo) {
    TrafficSensing::DebugSensorFan = true;
    fan = &physics.CreateBody(b2_dynamicBody);
    fan->SetSleepingAllowed(false);
    ShapeVertexFactory::AttachSolidArc(0, 2 * TrafficSensing::ConeHalfAngle, 1, TrafficSensing::ConeRadius,
                                       {}, -MathHelper::kPiOver2, *fan);
    collision::kSensorFan.ApplyTo(*fan);
    const CarController& player = AddPlayer("hatch_red", {300, 0});
    AddDriver();
    Step(300);
    EXPECT_EQ(driver->GetObstacleClass(), ObstacleClass::Player);
    EXPECT_GT(car->GetBodyPosition().x, 5);
    EXPECT_EQ(player.GetBodyPosition(), Vector2(15, 0)) << "not pushed";
    // The driver lets go of the fan while its body still exists.
    driver->ReleaseSensor();
    physics.GetWorld()->RemoveBody(*fan);
}

}  // namespace
}  // namespace game
