/*
 * Stamps one category, mask and sensor flag on a body's present fixtures; the group index stays
 * zero, so categories and masks alone decide.
 */
#include "game/physics/collision_filter.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace game {

void CollisionFilter::ApplyTo(b2Body& body) const {
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = collidesWith;
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetFilterData(filter);
        fixture->SetSensor(isSensor);
    }
}

}  // namespace game
