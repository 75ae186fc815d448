#pragma once

#include <box2d/b2_world_callbacks.h>

#include "base/event.hpp"
#include "game/prelude.hpp"

namespace game {

/// The contact callbacks of one world, as events that several listeners can share.
///
/// They are raised while the world is locked. A handler may destroy entities and enable or disable physics
/// objects (that takes effect right after the step), but must not create, move or hitch anything.
class ContactManager {
public:
    /// Once per pair of fixtures, so possibly several times for one pair of bodies.
    Event<b2Contact&> BeginContact;
    Event<b2Contact&> EndContact;
    Event<b2Contact&, const b2Manifold&> PreSolve;
    Event<b2Contact&, const b2ContactImpulse&> PostSolve;
};

}  // namespace game
