#pragma once

#include "engine/prelude.hpp"
#include "framework/math/vector2.hpp"

namespace engine {

enum class EasingKind { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };

/// Quadratic ways from `a` to `b` as `t` runs from 0 to 1. Each gives exactly `b` from 1 on.
namespace QuadEasing {

float EaseIn(float a, float b, float t);
float EaseOut(float a, float b, float t);
float EaseInOut(float a, float b, float t);
Vector2 EaseIn(Vector2 a, Vector2 b, float t);
Vector2 EaseOut(Vector2 a, Vector2 b, float t);
Vector2 EaseInOut(Vector2 a, Vector2 b, float t);

}  // namespace QuadEasing

/// The value at `t` under the easing of that kind.
float Ease(EasingKind kind, float a, float b, float t);
Vector2 Ease(EasingKind kind, Vector2 a, Vector2 b, float t);

}  // namespace engine
