/*
 * Listens to the contacts of the physics world and raises the matching events of the run, adding
 * to the player's statistics on the way. Stop lines, pickups and walls are handled when a contact
 * begins. Collisions between two cars wait for the solver, because only then is the force of the
 * hit known. The contact handlers that raise events do so only while the run is in its running
 * state.
 */
#include "game/level/run/contact_rules.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/audio/audio_manager.hpp"
#include "framework/math/math_helper.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/bodies/polygon_body_component.hpp"
#include "game/entities/traffic/traffic_light_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/views/pickup_view_component.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/body_owner.hpp"
#include "game/physics/physics_world_component.hpp"

namespace game {
namespace {

/// The impulse per kilogram of both cars up to which they only touch: a closing speed of about 4 cm/s.
constexpr float kHarmlessImpulse = 0.01f;

// Takes a pointer to the member, so that one helper can raise whichever statistic the caller
// names.
void Count(int PlayerStats::*counter) {
    PlayerStats::Add(GameManager::Instance->GetPlayerStats().*counter);
}

CarController* GetCar(const b2Fixture& fixture) {
    const Entity* entity = GetBodyEntity(fixture);
    return entity ? entity->Get<CarController>() : nullptr;
}

// Takes the strongest contact point and divides it by the mass of both bodies, so heavy and light
// cars are judged alike. With two cars of 1000 kg, an impulse of 30 gives 0.015 and is hard, while
// 10 gives 0.005 and is not.
bool IsHard(b2Contact& contact) {
    const b2Manifold& manifold = *contact.GetManifold();
    float impulse = 0;
    for (int i = 0; i < manifold.pointCount; ++i)
        impulse = std::max(impulse, manifold.points[i].normalImpulse);
    const float mass =
        contact.GetFixtureA()->GetBody()->GetMass() + contact.GetFixtureB()->GetBody()->GetMass();
    return impulse / mass > kHarmlessImpulse;
}

/// Whether the two bodies already touch through another pair of fixtures: a kerb is held as many pieces,
/// and sliding from one onto the next is no new touch.
bool TouchesElsewhere(const b2Contact& contact) {
    const b2Body* other = contact.GetFixtureB()->GetBody();
    for (const b2ContactEdge* edge = contact.GetFixtureA()->GetBody()->GetContactList(); edge;
         edge = edge->next) {
        // Box2D also lists pairs whose bounding boxes merely overlap, hence the test for touching.
        // The contact being asked about is in the same list and has to be skipped.
        if (edge->other == other && edge->contact != &contact && edge->contact->IsTouching()) return true;
    }
    return false;
}

}  // namespace

// The world must exist before this object does. The handlers capture `this`, and `lifetime_` holds
// their subscriptions.
ContactRules::ContactRules(LevelPlayState& run) : run_(run) {
    ContactManager& contacts = PhysicsWorldComponent::Instance->GetContactManager();
    lifetime_ += contacts.BeginContact.Subscribe([this](b2Contact& contact) { OnBeginContact(contact); });
    lifetime_ += contacts.EndContact.Subscribe([this](b2Contact& contact) { OnEndContact(contact); });
    lifetime_ += contacts.PostSolve.Subscribe(
        [this](b2Contact& contact, const b2ContactImpulse&) { OnPostSolve(contact); });
}

void ContactRules::OnBeginContact(b2Contact& contact) {
    if (run_.GetState() != RunState::Running) return;
    // A pickup that another of the car's fixtures has just taken has no entity any more.
    Entity* a = GetBodyEntity(*contact.GetFixtureA());
    Entity* b = GetBodyEntity(*contact.GetFixtureB());
    if (!a || !b || TouchesElsewhere(contact)) return;
    // The car may be on either side of the contact, so both orders are tried and `OnTouched` gets
    // the car first.
    if (auto* carA = a->Get<CarController>()) return OnTouched(*carA, *b);
    if (auto* carB = b->Get<CarController>()) return OnTouched(*carB, *a);
}

void ContactRules::OnTouched(CarController& car, Entity& other) {
    if (const auto* light = other.Get<TrafficLightComponent>()) {
        OnTargetTouched(car, *light);
    } else if (other.Get<PickupViewComponent>()) {
        OnObjectTouched(car, other);
    } else if (other.Get<PolygonBodyComponent>()) {
        OnZoneTouched(car);
    }
}

void ContactRules::OnTargetTouched(const CarController& car, const TrafficLightComponent& light) {
    if (&car != run_.GetCurrentCar() || activeTarget_ || !AlignmentTest(car, light)) return;
    // Remembered before the light is checked, so a line entered without a violation is not charged
    // if the light changes while the car is still on it.
    activeTarget_ = &light;
    if (!light.IsViolation()) return;
    run_.TargetReached.Raise();
    Count(&PlayerStats::redLightsRun);
}

bool ContactRules::AlignmentTest(const CarController& car, const TrafficLightComponent& light) {
    // With a light at angle 0, a heading of -90 degrees gives a deviation of 0 and is aligned,
    // while +90 degrees gives 180 and is not.
    const float deviation = MathHelper::WrapAngle(car.GetHeading() - light.GetAngle() + MathHelper::kPiOver2);
    const bool aligned = std::abs(deviation) < MathHelper::kPiOver2;
    // A reversing car moves against its heading, so the answer is turned round.
    return car.GetForwardSpeed() < 0 ? !aligned : aligned;
}

// The line is let go by distance and not by the end of a contact, so a car that briefly loses
// touch with it is not counted again.
void ContactRules::CheckTargetArea() {
    const CarController* car = run_.GetCurrentCar();
    if (!activeTarget_ || !car) return;
    const float reach = car->GetLength() * car->GetLength() / 2;
    if (reach < Vector2::Distance(car->GetBodyPosition(), activeTarget_->GetMidpoint()))
        activeTarget_ = nullptr;
}

void ContactRules::OnObjectTouched(const CarController& car, Entity& pickup) {
    if (!car.IsControlled()) return;
    switch (pickup.Get<PickupViewComponent>()->GetKind()) {
        case PickupKind::Coin:
            // Lowered before the event, so that its handlers read the new count.
            run_.SetPickupsLeft(run_.GetPickupsLeft() - 1);
            run_.PickupCollected.Raise();
            break;
        case PickupKind::Life: run_.SecondKindCollected.Raise(); break;
        default: run_.OtherKindCollected.Raise();
    }
    AudioManager::Instance->Play(SoundNames::kCollect);
    // Comes last because the kind is read from the entity above.
    pickup.Dispose();
}

void ContactRules::OnZoneTouched(const CarController& car) {
    if (car.IsHit() || !car.IsControlled()) return;
    Count(&PlayerStats::wallHits);
    run_.ZoneTouched.Raise();
}

void ContactRules::OnEndContact(b2Contact& contact) {
    // Runs in every run state, unlike the other two handlers. Box2D reuses the memory of contacts,
    // so an address left in the set could silence a later, unrelated collision.
    countedCarContacts_.erase(&contact);
}

// Box2D calls this in each step in which the pair is solved, so the set lets only the first hard
// one through. A gentle touch is not entered, and it still counts if the push becomes hard later.
void ContactRules::OnPostSolve(b2Contact& contact) {
    if (run_.GetState() != RunState::Running) return;
    CarController* a = GetCar(*contact.GetFixtureA());
    CarController* b = GetCar(*contact.GetFixtureB());
    // Like a wall, a car is one touch for as long as the two stay in contact, however long the
    // player pushes and whatever pauses lie between.
    if (a && b && IsHard(contact) && countedCarContacts_.insert(&contact).second) OnCarsCollided(*a, *b);
}

void ContactRules::OnCarsCollided(CarController& a, CarController& b) {
    // Done before the return below, so a parked car's lights come on even when the collision costs
    // nothing.
    for (CarController* car : {&a, &b}) {
        if (!car->IsControlled() && !car->IsComputerDriven()) car->LightsOn();
    }
    // Goes on only if the player controls one of the cars and neither has been marked as hit
    // already.
    if (a.IsHit() || b.IsHit() || (!a.IsControlled() && !b.IsControlled())) return;

    if (a.IsComputerDriven() || b.IsComputerDriven()) {
        Count(&PlayerStats::trafficCrashes);
        run_.CarCrashed.Raise(*(a.IsComputerDriven() ? a : b).GetEntity());
        run_.GetCurrentCar()->SetForwardSpeed(0);
    } else {
        Count(&PlayerStats::impacts);
        run_.CarImpact.Raise();
    }
}

}  // namespace game
