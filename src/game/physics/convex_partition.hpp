#pragma once

#include <span>
#include <vector>

#include "framework/math/vector2.hpp"
#include "game/prelude.hpp"

class b2Body;
class b2Fixture;

/// Turns any outline into fixtures. Box2D takes only small convex polygons and aborts on slivers, so every
/// polygon of the game goes through here. Lengths are in metres.
namespace game::ConvexPartition {

using Piece = std::vector<Vector2>;

/// A convex outline of up to eight corners stays whole; any other is cut into triangles. Repeated points and
/// pieces too thin to collide are dropped, so the result may be empty. Throws `std::runtime_error` for a
/// point that is not finite or lies kilometres away.
std::vector<Piece> Split(std::span<const Vector2> outline);

/// One fixture per piece, in order.
std::vector<b2Fixture*> Attach(b2Body& body, std::span<const Piece> pieces, float density);

}  // namespace game::ConvexPartition
