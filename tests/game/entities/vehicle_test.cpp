/*
 * Drives vehicles in a bare physics world, without a level around them, and checks rates,
 * steering, mass, towing, repeatability and the refusal of broken templates. Car keeps a vehicle
 * together with the template and transform it refers to; Track adds a world, the player's car and,
 * after Hitch, a trailer. A test sets throttle and steering, steps the world and reads back speed,
 * pose or joints. Templates and transforms are in units of 20 to the metre, bodies in metres.
 */
#include "game/entities/vehicle/vehicle.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "base/random_source.hpp"
#include "game/entities/bodies/polygon_body_component.hpp"
#include "game/entities/transform_component.hpp"
#include "test_cars.hpp"

namespace game {
namespace {

using enum DriveState;

/// A vehicle with what it refers to.
struct Car {
    Car(const std::shared_ptr<PhysicsWorld>& world, ObjectTemplate from, LevelObjectRecord record = {})
        : definition(std::move(from)), vehicle(world, transform, definition, &record) {}

    // Template and transform are declared before the vehicle that refers to them, so they are
    // built first and destroyed last.
    ObjectTemplate definition;
    TransformComponent transform;
    Vehicle vehicle;
};

/// The player's car at the origin of a world of its own.
struct Track {
    explicit Track(ObjectTemplate definition = BoxCar()) : player(world, std::move(definition)) {
        car.SetPlayerControlled(true);
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world->Update({{}, kFixedStep});
    }
    Vehicle& Hitch() {
        // The placement already brings the two hitches together, so the joint made below has no
        // gap to pull shut.
        trailer = std::make_unique<Car>(world, BoxTrailer(), car.BuildTowedPlacement(BoxTrailer(), nullptr));
        trailer->vehicle.SetPlayerControlled(true);
        car.AttachTrailer(trailer->vehicle, trailer->definition.hitchOffset);
        return trailer->vehicle;
    }

    // The order of these members matters: player is built in world, car refers into player, and
    // trailer is destroyed before the car that tows it.
    std::shared_ptr<PhysicsWorld> world = std::make_shared<PhysicsWorld>();
    Car player;
    Vehicle& car = player.vehicle;
    std::unique_ptr<Car> trailer;
};

TEST(Vehicle, AcceleratesBrakesAndReversesAtItsRates) {
    Track track;
    Vehicle& car = track.car;
    std::vector<DriveState> states;
    // Subscribed before SetSpeed and SetActive, so that notices from them are recorded too. The
    // list holds notices, not changes, which is why Standing may come twice in a row.
    const Subscription watching = car.DriveStateChanged.Subscribe([&](DriveState s) { states.push_back(s); });
    car.SetSpeed(2.5f);
    car.SetActive(true);

    // Braking takes off 0.6 a step: 5 steps bring 7.5 down to 4.5, and 8 more pass through zero to
    // -0.3. Going forward, the 30 steps from 3 to 7.5 gain 0.15 each on average.
    const struct {
        float throttle;
        int steps;
        float speed;
    } script[] = {{1, 10, 3},     {1, 30, 7.5f},    {-1, 5, 4.5f}, {-1, 8, -0.3f},
                  {-1, 2, -0.9f}, {-1, 30, -3.75f}, {0, 10, 0}};
    for (const auto& line : script) {
        car.SetThrottle(line.throttle);
        track.Step(line.steps);
        EXPECT_NEAR(car.GetForwardSpeed(), line.speed, 1e-4);
    }
    EXPECT_EQ(states, (std::vector{Standing, Standing, Driving, Braking, Reversing, Standing}));
    EXPECT_EQ(track.player.transform.GetPosition(), car.GetPosition() * 20);
}

TEST(Vehicle, CirclesTightlyAtFullLockAndStopsShort) {
    Track track;
    track.car.SetThrottle(0.6f);
    track.car.SetSteering(45);
    // Long enough for speed and turning to settle; the radius is then speed divided by turn rate.
    track.Step(600);
    const float speed = track.car.GetLinearVelocity().Length();
    EXPECT_NEAR(speed, 7.6, 0.1);
    EXPECT_NEAR(speed / track.car.GetBody().GetAngularVelocity(), 3.9, 0.1) << "the circle's radius";

    track.car.SetSteering(0);
    track.Step(120);
    track.car.SetThrottle(0);
    // 12 steps at 0.6 take off 7.2, the speed that the towing test measures at this throttle, so
    // the car still rolls after 11 steps and stands after 12.
    track.Step(11);
    EXPECT_GT(track.car.GetForwardSpeed(), 0.1f);
    track.Step(1);
    EXPECT_LT(track.car.GetForwardSpeed(), 0.1f);
}

TEST(Vehicle, EasesOnlyThePlayersSteeringAtSpeed) {
    const auto yawAfterOneStep = [](bool player, float steering) {
        Track track;
        track.car.SetPlayerControlled(player);
        // Speed and top speed are made equal, so both cars are compared at a speed ratio of 1,
        // where the player's 30 turns the car like 23.7 without easing.
        track.car.GetBody().SetLinearVelocity({20, 0});
        track.car.SetTopSpeed(20);
        track.car.SetThrottle(1);
        track.car.SetSteering(steering);
        track.Step();
        return track.car.GetBody().GetAngularVelocity();
    };
    EXPECT_NEAR(yawAfterOneStep(true, 30), yawAfterOneStep(false, 23.7f), 1e-4);
    EXPECT_GT(yawAfterOneStep(false, 30), yawAfterOneStep(true, 30) * 1.1f);
}

TEST(Vehicle, WeighsByModelAndStaysInactiveWhenPushed) {
    const std::pair<const char*, float> factors[] = {
        {"saloon", 1}, {"truck", 4}, {"machine", 3.5f}, {"bus", 4}, {"semi", 4}};
    for (const auto& [model, factor] : factors) {
        // BoxCar(0) has a speed of 0, the case in which a ratio of speeds could divide by zero.
        for (ObjectTemplate definition : {BoxCar(0), BoxTrailer()}) {
            definition.modelName = model;
            Track track(definition);
            // 9.9 is the area of the outline, 4.5 m by 2.2 m. A truck's trailer, for example, has
            // 9.9 * 4 / 2 = 19.8.
            EXPECT_NEAR(track.car.GetBody().GetMass(), 9.9f * factor / (definition.isTrailer ? 2 : 1), 1e-3);
            track.car.GetBody().SetLinearVelocity({5, 0});
            track.Step();
            EXPECT_EQ(track.car.GetDriveState(), Inactive);
            EXPECT_TRUE(std::isfinite(track.car.GetSpeedRatio()));
        }
    }
}

TEST(Vehicle, IsStoppedByAWallAndPutAwayWithoutARecord) {
    Track track;
    const PolygonBodyComponent wall(track.world,
                                    {"", "solid", {{200, -99}, {220, -99}, {220, 99}, {200, 99}}});
    track.car.SetThrottle(1);
    track.Step(180);
    // The wall's near face is at 200 and the car's nose is 45 ahead of its centre, which leaves
    // the centre at 155.
    EXPECT_NEAR(track.player.transform.GetPosition().x, 155, 2);

    track.car.Place(nullptr);
    EXPECT_FALSE(track.car.IsEnabled());
    EXPECT_EQ(track.car.GetPosition(), Vector2(Vehicle::kOutOfPlay));
}

TEST(Vehicle, TowsATrailerThatFoldsNoFurtherThanARightAngle) {
    Track track;
    // Moved and turned before hitching, so that the trailer's placement has to follow the car's
    // pose.
    track.car.Teleport(3, 4, -2);
    Vehicle& trailer = track.Hitch();
    const auto hitchGap = [&] {
        // 2.5 and 2.75 are the templates' hitch offsets of -50 and 55 in metres.
        return Vector2::Distance(track.car.GetPosition() - track.car.GetForward() * 2.5f,
                                 trailer.GetPosition() + trailer.GetForward() * 2.75f);
    };
    const auto kink = [&] { return std::abs(track.car.GetRotation() - trailer.GetRotation()); };
    EXPECT_LT(hitchGap(), 1e-4);

    track.car.SetThrottle(0.6f);
    track.Step(120);
    EXPECT_NEAR(trailer.GetForwardSpeed(), 7.2, 0.1);
    EXPECT_LT(kink(), 0.01);

    track.car.SetThrottle(-0.6f);
    track.car.SetSteering(45);
    // Reversing at full lock folds the pair until the right angle stops it. The gap may be wider
    // than before, since the solver holds a joint under load only approximately.
    track.Step(400);
    EXPECT_NEAR(kink(), MathHelper::kPiOver2, 0.1);
    EXPECT_LT(hitchGap(), 0.1);

    track.car.DetachTrailer();
    EXPECT_FALSE(trailer.IsTowed());
    EXPECT_EQ(track.world->GetB2World().GetJointCount(), 0);
}

TEST(Vehicle, EitherEndOfAHitchMayGoFirst) {
    Track track;
    track.Hitch();
    // First the trailer goes before the car, then the car before the trailer. The one that stays
    // has to forget the other, and the step afterwards runs the world without their joint.
    track.trailer.reset();
    EXPECT_FALSE(track.car.IsTowing());

    Vehicle& trailer = track.Hitch();
    track.car.Dispose();
    EXPECT_FALSE(trailer.IsTowed());
    track.Step();
    EXPECT_EQ(track.world->GetB2World().GetJointCount(), 0);
}

TEST(Vehicle, TheSameInputsGiveTheSameRunBitForBit) {
    // Counted over both runs, to show that the cars do collide and that more than free driving is
    // repeated.
    int contacts = 0;
    const auto run = [&] {
        Track track;
        const Vehicle& trailer = track.Hitch();
        std::vector<std::unique_ptr<Car>> parked;
        for (int i = 0; i < 12; ++i) {
            // A ring of cars 13 m out, in the way of the car and its trailer.
            const Vector2 spot = DirectionOf(static_cast<float>(i) / 2) * 260;
            parked.push_back(
                std::make_unique<Car>(track.world, BoxCar(), LevelObjectRecord{.x = spot.x, .y = spot.y}));
        }
        const Subscription counting =
            track.world->GetContactManager().BeginContact.Subscribe([&] { ++contacts; });
        // Seeded anew in each run, so that both runs get the same inputs.
        RandomSource random(9);
        std::vector<uint64_t> trace;
        for (int turn = 0; turn < 100; ++turn) {
            track.car.SetThrottle(random.NextFloat(-0.6f, 1));
            track.car.SetSteering(random.NextFloat(-45, 45));
            track.Step(30);
            // The two floats are compared as 64 bits, so even 0 and -0 differ, which a comparison
            // of floats would take as equal.
            trace.push_back(std::bit_cast<uint64_t>(track.car.GetPosition()));
            trace.push_back(std::bit_cast<uint64_t>(trailer.GetPosition()));
        }
        return trace;
    };
    EXPECT_EQ(run(), run());
    EXPECT_GT(contacts, 0);
}

TEST(Vehicle, ABrokenTemplateIsAnErrorThatNamesItsFile) {
    // In turn: no points, points on one line, a tiny triangle far from the centre, a NaN, a huge
    // coordinate, and an axle at the lowest int.
    const std::function<void(ObjectTemplate&)> damages[] = {
        [](auto& t) { t.outline.clear(); },
        [](auto& t) {
            t.outline = {{0, 0}, {10, 10}, {20, 20}};
        },
        [](auto& t) {
            t.outline = {{900, 900}, {901, 900}, {900, 901}};
        },
        [](auto& t) { t.outline[1].x = std::nanf(""); },
        [](auto& t) { t.outline[1].y = 1e30f; },
        [](auto& t) { t.rearAxle = std::numeric_limits<int>::min(); },
    };
    const auto world = std::make_shared<PhysicsWorld>();
    for (const auto& damage : damages) {
        ObjectTemplate definition = BoxCar();
        damage(definition);
        try {
            const Car car(world, definition);
            // The loop variable refers into the array, so the difference of the pointers is the
            // index of the damage.
            ADD_FAILURE() << "damage " << &damage - damages << " went unnoticed";
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(
                std::string_view(error.what()).starts_with("templates/objects.xml: the vehicle \"box\""));
        }
    }
    EXPECT_THROW(Car(world, BoxCar(), {.x = INFINITY}), std::runtime_error);
    // A constructor that throws has to leave no body behind in the world.
    EXPECT_EQ(world->GetB2World().GetBodyCount(), 0);
}

// Box2D would abort the test program.
TEST(Vehicle, NoTemplateMakesBox2DAbort) {
    RandomSource random(4);
    int driven = 0;
    for (int round = 0; round < 3000; ++round) {
        // Sizes go by powers of two, so tiny outlines, whose points often coincide or lie in line,
        // come up as often as large ones.
        const int size = 1 << random.Next(11);
        const Vector2 origin(random.Next(2) * random.Next(900), 0);
        ObjectTemplate definition = BoxCar(random.Next(-10, 1000));
        // This also gives more points than the 8 that Box2D allows a polygon by default.
        definition.outline.resize(random.Next(14));
        for (Vector2& point : definition.outline)
            point = origin + Vector2(random.Next(size), random.Next(size));
        definition.frontAxle = random.Next(-999, 999);
        // A refusal by exception is as good as a drive that stays finite. A failed assertion
        // inside Box2D would end the program before any check here.
        try {
            Track track(definition);
            track.car.SetThrottle(1);
            track.car.SetSteering(45);
            track.Step(40);
            ASSERT_TRUE(std::isfinite(track.car.GetPosition().x));
            ++driven;
        } catch (const std::runtime_error&) {
        }
    }
    // Keeps the test from passing because nearly every template was refused.
    EXPECT_GT(driven, 500);
}

}  // namespace
}  // namespace game
