#pragma once

#include <vector>

#include "framework/math/vector2.hpp"
#include "game/prelude.hpp"

class b2Body;
class b2Fixture;

/// Arcs and fan-shaped fixtures, in metres and radians. Fewer than one side counts as one.
namespace game::ShapeVertexFactory {

/// `sides` + 1 points on a circle about the origin, from the angle `radians` back to 0.
std::vector<Vector2> CreateArc(float radians, int sides, float radius);

/// A pie slice with its apex at `position`, centred on the direction pi/2 + `angle`.
std::vector<b2Fixture*> AttachSolidArc(float density, float radians, int sides, float radius,
                                       Vector2 position, float angle, b2Body& body);

}  // namespace game::ShapeVertexFactory
