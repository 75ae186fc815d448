#include "game/physics/body_owner.hpp"

#include <cstdint>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace game {
namespace {

/// Objects are aligned, so the lowest bit of their address is free to tell the two kinds apart.
constexpr uintptr_t kSensorTag = 1;

uintptr_t UserDataOf(const b2Body& body) {
    return const_cast<b2Body&>(body).GetUserData().pointer;  // Box2D has no const accessor
}

}  // namespace

void SetBodyEntity(b2Body& body, Entity* entity) {
    body.GetUserData().pointer = reinterpret_cast<uintptr_t>(entity);
}

Entity* GetBodyEntity(const b2Body& body) {
    const uintptr_t data = UserDataOf(body);
    // The body keeps its owner as a number.
    return data & kSensorTag ? nullptr
                             : reinterpret_cast<Entity*>(data);  // NOLINT(performance-no-int-to-ptr)
}

Entity* GetBodyEntity(const b2Fixture& fixture) {
    return GetBodyEntity(*fixture.GetBody());
}

void SetSensorOwner(b2Body& body, CarController* car) {
    body.GetUserData().pointer = car ? reinterpret_cast<uintptr_t>(car) | kSensorTag : 0;
}

void SetFixtureFilter(b2Fixture& fixture, const FixtureFilter* filter) {
    fixture.GetUserData().pointer = reinterpret_cast<uintptr_t>(filter);
    RefilterFixture(fixture);
}

const FixtureFilter* GetFixtureFilter(const b2Fixture& fixture) {
    // Box2D has no const accessor, and the fixture keeps its filter as a number.
    const uintptr_t data = const_cast<b2Fixture&>(fixture).GetUserData().pointer;
    return reinterpret_cast<const FixtureFilter*>(data);  // NOLINT(performance-no-int-to-ptr)
}

void RefilterFixture(b2Fixture& fixture) {
    // A body out of play has no pairs, and a locked world takes no changes.
    if (fixture.GetBody()->IsEnabled() && !fixture.GetBody()->GetWorld()->IsLocked()) fixture.Refilter();
}

}  // namespace game
