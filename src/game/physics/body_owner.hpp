#pragma once

#include "game/entities/entity.hpp"

class b2Body;
class b2Fixture;

// A body's user data says whose it is: an entity's, or the sensor fan of a car.

namespace game {

class CarController;

void SetBodyEntity(b2Body& body, Entity* entity);
/// Null for the sensor fan and, at once, for the body of an entity that was destroyed.
Entity* GetBodyEntity(const b2Body& body);
Entity* GetBodyEntity(const b2Fixture& fixture);

void SetSensorOwner(b2Body& body, CarController* car);

/// A fixture's own say on which fixtures it meets, asked after the collision masks whenever Box2D pairs it
/// with another. Whoever sets one on a fixture clears it before it goes.
class FixtureFilter {
public:
    virtual bool ShouldCollide(const b2Fixture& own, const b2Fixture& other) const = 0;

protected:
    ~FixtureFilter() = default;
};

/// Replaces the fixture's filter; null clears it. Box2D asks again about the pairs that the fixture is in.
void SetFixtureFilter(b2Fixture& fixture, const FixtureFilter* filter);
const FixtureFilter* GetFixtureFilter(const b2Fixture& fixture);
/// Box2D asks the fixture's filter again, as after a change of what it answers.
void RefilterFixture(b2Fixture& fixture);

}  // namespace game
