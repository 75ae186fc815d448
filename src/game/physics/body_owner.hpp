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
}  // namespace game
