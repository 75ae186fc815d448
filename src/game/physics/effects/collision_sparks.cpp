/*
 * Shows sparks from a fixed pool of sprites when the watched car begins to touch something solid.
 * A contact picks a speed and direction for each spark, `Emit` claims a hidden sprite for it, and
 * every level step moves, fades and finally hides the sprite, which returns it to the pool.
 * Visibility is the only mark of use, so nothing else may show or hide these sprites.
 */
#include "game/physics/effects/collision_sparks.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "base/random_source.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/entities/bodies/polygon_body_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/entities/views/level_nodes.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/body_owner.hpp"
#include "game/physics/physics_units.hpp"
#include "game/physics/physics_world_component.hpp"

namespace game {
namespace {

constexpr int kPoolSize = 10;
constexpr TimeSpan kSparkLife = TimeSpan::FromSeconds(0.3);
constexpr int kFewestSparks = 3;
constexpr int kMostSparks = 5;
// Metres a second.
constexpr float kStandingSpeed = 0.01f;
constexpr float kSpeedJitter = 6;
constexpr float kShareOfBodySpeed = 0.2f;

constexpr float kPi = std::numbers::pi_v<float>;

// Sensors are left out because they push nothing, and so are bodies without an entity.
bool GivesSparks(const b2Fixture& fixture) {
    Entity* entity = GetBodyEntity(fixture);
    return !fixture.IsSensor() && entity && (entity->Get<Vehicle>() || entity->Get<PolygonBodyComponent>());
}

}  // namespace

CollisionSparks::CollisionSparks()
    : sparkContainer_(std::make_shared<DisplayNode>(RectangleF::Infinite)), sparks_(kPoolSize) {
    // All sprites are made here, so a contact, which arrives while the world is locked, only has
    // to reveal one.
    for (SparkSprite& spark : sparks_) {
        spark.sprite = sparkContainer_->Add<SpriteNode>(LevelNodes::GetRegion("spark"_region));
        spark.sprite->SetAnchors(Anchor::Centre, Anchor::Far);
        spark.sprite->SetVisible(false);
    }
}

void CollisionSparks::Attach(LevelPlayState& state) {
    owner_ = &state;
    lifetime_ += state.Stepped.Subscribe([this](const GameTime& clock) { Step(clock); });
    lifetime_ += PhysicsWorldComponent::Instance->GetContactManager().BeginContact.Subscribe(
        [this](b2Contact& contact) { OnBeginContact(contact); });
    LevelNodes::GetLayers().AddToLayer(sparkContainer_, LevelLayer::Weather);
}

void CollisionSparks::Detach() {
    // The subscriptions go first, since their handlers read `owner_`.
    lifetime_.Clear();
    owner_ = nullptr;
    // Hiding them frees the whole pool for another `Attach`.
    for (const SparkSprite& spark : sparks_) spark.sprite->SetVisible(false);
    sparkContainer_->SetParent(nullptr);
}

int CollisionSparks::GetActiveCount() const {
    return static_cast<int>(
        std::ranges::count_if(sparks_, [](const SparkSprite& spark) { return spark.sprite->IsVisible(); }));
}

const b2Body* CollisionSparks::GetWatchedBody() const {
    const CarController* car = owner_->GetCurrentCar();
    return car ? &car->GetVehicle()->GetBody() : nullptr;
}

void CollisionSparks::OnBeginContact(b2Contact& contact) {
    const b2Fixture* own = contact.GetFixtureA();
    const b2Fixture* other = contact.GetFixtureB();
    // Box2D may report the car as either fixture, so the pair is put in order first. Without a
    // current car the watched body is null, which matches no fixture, and the next line returns.
    if (other->GetBody() == GetWatchedBody()) std::swap(own, other);
    if (own->GetBody() != GetWatchedBody() || !GivesSparks(*other)) return;

    b2WorldManifold manifold{};
    contact.GetWorldManifold(&manifold);
    const Vector2 position = ToDisplayUnits(FromB2(manifold.points[0]));
    // Both bodies can share one normal, whichever way it points, because `SpawnSparks` turns the
    // tangent to agree with each body's own motion.
    SpawnSparks(*own->GetBody(), position, FromB2(manifold.normal));
    SpawnSparks(*other->GetBody(), position, FromB2(manifold.normal));
}

void CollisionSparks::SpawnSparks(const b2Body& body, Vector2 position, Vector2 normal) {
    const Vector2 velocity = FromB2(body.GetLinearVelocity());
    // A body at rest, such as a wall, adds no sparks of its own.
    if (velocity.Length() <= kStandingSpeed) return;
    // The normal turned by a quarter. A normal of (0, 1) gives (1, 0), and a velocity of (-5, 2)
    // flips that to (-1, 0).
    Vector2 tangent(normal.y, -normal.x);
    if (Vector2::Dot(tangent, velocity) < 0) tangent = -tangent;

    RandomSource& random = RandomSource::Shared();
    for (int left = random.Next(kFewestSparks, kMostSparks + 1); left > 0; --left) {
        // At 10 metres a second this is 2 plus a jitter of up to 6 either way.
        const float speed =
            velocity.Length() * kShareOfBodySpeed + random.NextFloat(-kSpeedJitter, kSpeedJitter);
        Emit(position, ToDisplayUnits(tangent * speed));
    }
}

void CollisionSparks::Emit(Vector2 position, Vector2 velocity) {
    const auto spark =
        std::ranges::find_if(sparks_, [](const SparkSprite& each) { return !each.sprite->IsVisible(); });
    // With the pool used up the spark is dropped. Two moving bodies at five sparks each can claim
    // all ten.
    if (spark == sparks_.end()) return;
    // The added turn spans a full circle, while the speed keeps the length of `velocity`.
    const float heading = AngleOf(velocity) + RandomSource::Shared().NextFloat(0, 2 * kPi);
    spark->origin = position;
    spark->velocity = DirectionOf(heading) * velocity.Length();
    spark->bornAt = owner_->GetClock().total;
    spark->sprite->SetRotation(heading - kPi / 2);
    spark->sprite->SetVisible(true);
}

void CollisionSparks::Step(const GameTime& clock) {
    for (const SparkSprite& spark : sparks_) {
        if (!spark.sprite->IsVisible()) continue;
        const TimeSpan age = clock.total - spark.bornAt;
        const auto seconds = static_cast<float>(age.GetTotalSeconds());
        // Worked out from the origin and the age rather than added up, so the path does not depend
        // on the length of the steps.
        spark.sprite->SetPosition(spark.origin + spark.velocity * seconds);
        // At 0.15 seconds the alpha is one half. The clamp covers the last step, which may
        // overshoot the spark's life.
        spark.sprite->SetAlpha(
            std::clamp(1 - seconds / static_cast<float>(kSparkLife.GetTotalSeconds()), 0.0f, 1.0f));
        spark.sprite->SetVisible(age < kSparkLife);
    }
}

}  // namespace game
