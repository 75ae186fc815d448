/*
 * Exercises the wrapper around Box2D at three levels: the world itself, the component that owns
 * the present world, and the splitting of outlines into convex pieces that Box2D accepts. Most
 * world tests place overlapping crates at the origin, run a single update, and look at contacts,
 * hook counts and body counts. The component tests also replace the world while older objects
 * still live in the previous one. Changes asked for during a step are a recurring theme, because
 * Box2D is locked then.
 */
#include "game/physics/physics_world.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/random_source.hpp"
#include "engine/geometry/geometry_math.hpp"
#include "engine/scene/display_node.hpp"
#include "game/physics/collision_filter.hpp"
#include "game/physics/convex_partition.hpp"
#include "game/physics/physics_debug_overlay.hpp"
#include "game/physics/physics_object.hpp"
#include "game/physics/physics_world_component.hpp"
#include "game/physics/shape_vertex_factory.hpp"
#include "support/engine/engine_fixture.hpp"

namespace game {
namespace {

constexpr GameTime kStep{{}, kFixedStep};
// Two units wide and centred on the origin, so any two crates overlap from the first step.
const std::vector<Vector2> kSquare{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

/// A square at the origin that counts its hooks.
class Crate : public PhysicsObject {
public:
    static constexpr ComponentKey Key{"Crate"};

    Crate(std::shared_ptr<PhysicsWorld> world, const CollisionFilter& filter)
        : PhysicsObject(Key, std::move(world), b2_dynamicBody) {
        ConvexPartition::Attach(GetBody(), ConvexPartition::Split(kSquare), 1);
        filter.ApplyTo(GetBody());
        // Going off and on again must leave one registration, not two: the tests expect a new
        // crate to get exactly two hooks from an update.
        SetEnabled(false);
        SetEnabled(true);
    }

    void PreStep(const GameTime&) override { ++hooks; }
    void PostStep() override { ++hooks; }

    // Goes up by two in a full update, once before the step and once after; an odd number shows
    // that the crate left in between.
    int hooks = 0;
};

class PhysicsWorldTest : public testing::Test {
protected:
    std::shared_ptr<PhysicsWorld> world_ = std::make_shared<PhysicsWorld>();
    // Has to be declared after world_, which its initializer reads.
    Event<b2Contact&>& touched_ = world_->GetContactManager().BeginContact;
};

TEST_F(PhysicsWorldTest, BodiesMeetWhenEitherWantsTheOther) {
    using namespace collision;
    const struct {
        CollisionFilter a, b;
        bool meet;
    } cases[] = {
        {kPlayerCar, kStopLine, true},   {kTrafficCar, kSensorFan, true},   {kPlayerCar, kPickup, true},
        {kPlayerCar, kTrafficCar, true}, {kParkedCar, kSolid, true},        {kPlayerCar, kPlayerCar, false},
        {kPlayerCar, kArea, false},      {kTrafficCar, kTrafficCar, false}, {kTrafficCar, kSolid, false},
        {kParkedCar, kPickup, false},
    };
    for (const auto& c : cases) {
        // Both crates go at the end of the round, so the next pair does not touch them.
        const Crate a(world_, c.a), b(world_, c.b);
        bool met = false;
        // Declared after `met`, so the handler is unsubscribed before the flag it writes to goes
        // away.
        const Subscription watching = touched_.Subscribe([&] { met = true; });
        world_->Update(kStep);
        EXPECT_EQ(met, c.meet) << c.a.category << " and " << c.b.category;
    }
}

TEST_F(PhysicsWorldTest, ObjectsCanLeaveFromInsideAContact) {
    Crate car(world_, collision::kPlayerCar), hidden(world_, collision::kParkedCar);
    // Held by pointer so that the handler can destroy it in the middle of the step.
    auto freed = std::make_unique<Crate>(world_, collision::kPickup);
    const Subscription watching = touched_.Subscribe([&] {
        // The handler may run for more than one contact, so everything it does must be repeatable.
        freed.reset();
        hidden.SetEnabled(false);
        // The object reports its new state at once, even though its body cannot be changed until
        // the step is over.
        EXPECT_FALSE(hidden.IsEnabled());
        // Creation cannot be put off in the same way, because it must return a body, so it throws.
        EXPECT_THROW(world_->CreateBody(b2_staticBody), std::logic_error);
    });
    world_->Update(kStep);

    // The car and the hidden crate remain; the pickup's body has gone by the time Update returns.
    EXPECT_EQ(world_->GetB2World().GetBodyCount(), 2);
    EXPECT_FALSE(hidden.GetBody().IsEnabled());
    EXPECT_EQ(world_->GetRegisteredCount(), 1);
    EXPECT_EQ(car.hooks, 2);
    // It was hooked before the step, then left during it, so the hook after the step passed it by.
    EXPECT_EQ(hidden.hooks, 1);
}

TEST_F(PhysicsWorldTest, AReleasedObjectIsNoLongerSteppedButItsBodyStaysInPlay) {
    Crate crate(world_, collision::kSolid);
    crate.Release();
    world_->Update(kStep);
    EXPECT_EQ(crate.hooks, 0);
    // Release ends only the hooks; the object still counts as enabled.
    EXPECT_TRUE(crate.IsEnabled());
    EXPECT_EQ(world_->GetRegisteredCount(), 0);
    // Disabling and releasing once more must not take the count below zero or fail.
    crate.SetEnabled(false);
    crate.Release();
    EXPECT_EQ(world_->GetRegisteredCount(), 0);
}

TEST_F(PhysicsWorldTest, AFailingHandlerDoesNotLeaveTheWorldLocked) {
    const Crate car(world_, collision::kPlayerCar), pickup(world_, collision::kPickup);
    const Subscription watching = touched_.Subscribe([] { throw std::runtime_error("handler"); });
    EXPECT_THROW(world_->Update(kStep), std::runtime_error);
    // The exception leaves Update halfway through. If the world still thought itself in a step,
    // later calls such as CreateBody would throw.
    EXPECT_FALSE(world_->IsInStep());
}

TEST_F(PhysicsWorldTest, RaysAndQueriesFindFixtures) {
    const Crate crate(world_, collision::kSolid);
    // Hit fractions run from 0 to 1, so -1 means that no hit was reported.
    float hit = -1;
    // Returning the fraction clips the ray at this hit, by Box2D's convention, so only nearer
    // fixtures can still be reported.
    const auto onHit = [&](b2Fixture&, Vector2, Vector2, float fraction) { return hit = fraction; };
    // Box2D asserts that a ray has some length, so one that ends where it starts must not reach
    // it.
    world_->RayCast(onHit, {-3, 0}, {-3, 0});
    EXPECT_EQ(hit, -1);
    world_->RayCast(onHit, {-3, 0}, {5, 0});
    // The ray is 8 units long and meets the crate's left side at x -1 after 2 of them: 2 / 8.
    EXPECT_FLOAT_EQ(hit, 0.25f);

    int found = 0;
    // The first area overlaps the crate; the second starts at 3, well beyond its edge at 1.
    for (const RectangleF& area : {RectangleF(0, 0, 5, 5), RectangleF(3, 3, 5, 5)}) {
        world_->QueryArea([&](b2Fixture&) { return ++found; }, area);
    }
    EXPECT_EQ(found, 1);
}

TEST_F(PhysicsWorldTest, AFanOpensAlongTheBodysAxis) {
    const auto fixtures = ShapeVertexFactory::AttachSolidArc(
        0, MathHelper::ToRadians(70), 1, 7, {}, -MathHelper::kPiOver2, world_->CreateBody(b2_dynamicBody));
    ASSERT_EQ(fixtures.size(), 1u);
    for (const float side : {-1.0f, 1.0f}) {
        // A 70 degree fan reaches 35 to each side, so 34 is in and 36 out. At 34 degrees, 6.8
        // units come to 5.64 along the axis, within the 5.73 of a straight edge between corners at
        // radius 7.
        EXPECT_TRUE(fixtures[0]->TestPoint(ToB2(DirectionOf(MathHelper::ToRadians(34 * side)) * 6.8f)));
        EXPECT_FALSE(fixtures[0]->TestPoint(ToB2(DirectionOf(MathHelper::ToRadians(36 * side)) * 3)));
    }
}

class PhysicsWorldComponentTest : public testing::Test {
protected:
    // Members are destroyed in reverse order, so the platform outlasts the game that runs on it.
    support::HeadlessPlatform platform;
    support::EngineGame game;
    PhysicsWorldComponent& physics = game.AddComponent<PhysicsWorldComponent>();
};

TEST_F(PhysicsWorldComponentTest, HooksWhatIsRegisteredOnceForEachTime) {
    Crate crate(physics.GetWorld(), collision::kSolid);
    physics.Update(kStep);
    EXPECT_EQ(crate.hooks, 2);
    PhysicsWorldComponent::Instance->Register(crate);
    physics.Update(kStep);
    // Two registrations bring two hooks before the step and two after, so 2 becomes 6.
    EXPECT_EQ(crate.hooks, 6) << "registered twice";
    // Takes away one registration only; the other still adds 2.
    PhysicsWorldComponent::Instance->Unregister(crate);
    physics.Update(kStep);
    EXPECT_EQ(crate.hooks, 8);
    PhysicsWorldComponent::Instance->Unregister(crate);
    // One call more than there are registrations, which must do nothing.
    PhysicsWorldComponent::Instance->Unregister(crate);
    physics.Update(kStep);
    EXPECT_EQ(crate.hooks, 8);
}

TEST_F(PhysicsWorldComponentTest, RaysAndQueriesSeeOnlyThePresentWorld) {
    const auto crate = std::make_unique<Crate>(physics.GetWorld(), collision::kSolid);
    // Adds up both searches: a crate in the present world counts once for the ray and once for the
    // area.
    const auto count = [&] {
        int found = 0;
        const auto onHit = [&](b2Fixture&, Vector2, Vector2, float fraction) {
            ++found;
            return fraction;
        };
        PhysicsWorldComponent::Instance->RayCast(onHit, {-3, 0}, {5, 0});
        PhysicsWorldComponent::Instance->QueryArea([&](b2Fixture&) { return ++found; }, {0, 0, 5, 5});
        return found;
    };
    EXPECT_EQ(count(), 2);
    // The crate is still alive and keeps its old world through its shared pointer, but the
    // component now searches another.
    physics.ResetState();
    EXPECT_EQ(count(), 0);
}

TEST_F(PhysicsWorldComponentTest, HasOneDebugViewAtMostAndMakesWorldsEmpty) {
    physics.CreateDebugView();
    const PhysicsDebugOverlay* view = physics.GetDebugView();
    ASSERT_NE(view, nullptr);
    physics.CreateDebugView();
    EXPECT_EQ(physics.GetDebugView(), view);
    const auto camera = std::make_shared<DisplayNode>();
    physics.GetDebugView()->SetTransform(camera);
    // Compares addresses: the view must refer to the very node it was given, not to a copy.
    EXPECT_EQ(&view->GetTransform(), camera.get());
    physics.DestroyDebugView();
    physics.DestroyDebugView();
    EXPECT_EQ(physics.GetDebugView(), nullptr);

    // Puts something in the old world, so that a count of 0 below shows that the new one starts
    // empty.
    physics.CreateBody(b2_staticBody);
    // Holding the old world also keeps its address from being used again, which makes the
    // comparison below reliable.
    const std::shared_ptr<PhysicsWorld> old = physics.GetWorld();
    physics.CreateWorld();
    EXPECT_NE(physics.GetWorld(), old);
    EXPECT_EQ(physics.GetWorld()->GetB2World().GetBodyCount(), 0);
    EXPECT_EQ(physics.GetDebugView(), nullptr) << "none is wanted";
}

// After a reset, what is left of the run before belongs to the world before, and goes from there.
TEST_F(PhysicsWorldComponentTest, BodiesAndJointsGoFromTheWorldThatHoldsThem) {
    PhysicsWorldComponent& component = *PhysicsWorldComponent::Instance;
    // Keeps the world and its bodies alive past the reset; the references to car and trailer
    // depend on it.
    const std::shared_ptr<PhysicsWorld> old = physics.GetWorld();
    b2Body& car = component.CreateBody(b2_dynamicBody);
    b2Body& trailer = component.CreateBody(b2_dynamicBody);
    EXPECT_EQ(car.GetPosition(), b2Vec2(0, 0));
    EXPECT_EQ(car.GetType(), b2_dynamicBody);
    physics.ResetState();

    // Called without a component, so the world has to come from the bodies.
    b2RevoluteJoint& hitch = PhysicsWorldComponent::CreateRevoluteJoint(car, trailer, {-2, 0});
    EXPECT_EQ(old->GetB2World().GetJointCount(), 1);
    // Both bodies lie unturned at the origin, so the anchor has the same numbers in the trailer's
    // own frame.
    EXPECT_FLOAT_EQ(hitch.GetLocalAnchorB().x, -2);
    // Has to come before the bodies go: Box2D destroys a body's joints along with it, and `hitch`
    // would then dangle.
    PhysicsWorldComponent::RemoveJoint(hitch);
    EXPECT_EQ(old->GetB2World().GetJointCount(), 0);

    component.SetBodyEnabled(car, false);
    EXPECT_FALSE(car.IsEnabled());
    component.RemoveBody(car);
    component.RemoveBody(trailer);
    EXPECT_EQ(old->GetB2World().GetBodyCount(), 0);
    EXPECT_EQ(physics.GetWorld()->GetB2World().GetBodyCount(), 0);
}

TEST(ConvexPartition, KeepsSmallConvexOutlinesWholeAndCoversOthers) {
    // A plain square with repeated corners and one point in the middle of a side; none of these
    // may cause a split.
    const std::vector<Vector2> padded{{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    EXPECT_EQ(ConvexPartition::Split(padded).size(), 1u);

    float area = 0;
    const std::vector<Vector2> ell{{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}};
    // A 2 by 2 square without one unit corner has area 3. A gap would lower the sum and an overlap
    // raise it, and as the areas are signed, a piece wound the other way would be subtracted.
    for (const auto& piece : ConvexPartition::Split(ell)) area += GeometryMath::SignedArea(piece);
    EXPECT_FLOAT_EQ(area, 3);
}

// Box2D would abort the test program on any piece it does not like.
TEST_F(PhysicsWorldTest, NoOutlineMakesBox2DAbort) {
    // A fixed seed, so that a failing outline turns up again in the next run.
    RandomSource random(5);
    size_t attached = 0;
    for (int round = 0; round < 20000; ++round) {
        // Drawing the exponent makes tiny sizes as common as large ones: widths run from 0.0001 to
        // about 500, independently of the heights, so slivers occur too.
        const Vector2 extent(std::pow(10.0f, random.NextFloat(-4, 2.7f)),
                             std::pow(10.0f, random.NextFloat(-4, 2)));
        // Half of the outlines lie near x 1000, where neighbouring floats are about 0.00006 apart
        // and the smallest shapes collapse.
        const Vector2 origin(random.Next(2) * 1000, 0);
        const float turn = random.NextFloat(0, 3);
        std::vector<Vector2> outline(random.Next(12));
        for (Vector2& point : outline) {
            // A grid of five by five positions makes repeated points, points in line and crossing
            // edges frequent.
            point = origin + (Vector2(random.Next(5), random.Next(5)) / 4 * extent).Rotated(turn);
        }
        b2Body& body = world_->CreateBody(b2_staticBody);
        attached += ConvexPartition::Attach(body, ConvexPartition::Split(outline), 1).size();
        world_->RemoveBody(body);
    }
    // Guards against passing by turning every outline away: enough pieces must really reach Box2D.
    EXPECT_GT(attached, 5000u);
}

}  // namespace
}  // namespace game
