/*
 * Computes the quadratic curves on floats, applies them to vectors one component at a time, and
 * lets Ease choose the curve by kind. Progress is expected from 0 up; from 1 on the goal is
 * returned without arithmetic, so no rounding error remains at the end.
 */
#include "engine/animation/quad_easing.hpp"

#include <algorithm>

namespace engine {
namespace {

// The bounds are sorted because a falling value has a above b, and std::clamp needs the lower
// bound first.
float ClampBetween(float value, float a, float b) {
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

}  // namespace

namespace QuadEasing {

float EaseIn(float a, float b, float t) {
    // From 0 to 10, halfway in time gives 2.5 here and 7.5 in EaseOut.
    return t >= 1 ? b : ClampBetween((b - a) * t * t + a, a, b);
}

float EaseOut(float a, float b, float t) {
    return t >= 1 ? b : ClampBetween(-(b - a) * t * (t - 2) + a, a, b);
}

float EaseInOut(float a, float b, float t) {
    if (t >= 1) return b;
    // Two parabolas meet at the midpoint. From 0 to 10, t = 0.25 gives s = 0.5 and 1.25; t = 0.75
    // gives u = 0.5 and 8.75.
    const float s = 2 * t;
    if (s < 1) return (b - a) / 2 * s * s + a;
    const float u = s - 1;
    return ClampBetween(-(b - a) / 2 * (u * (u - 2) - 1) + a, a, b);
}

Vector2 EaseIn(Vector2 a, Vector2 b, float t) {
    return {EaseIn(a.x, b.x, t), EaseIn(a.y, b.y, t)};
}

Vector2 EaseOut(Vector2 a, Vector2 b, float t) {
    return {EaseOut(a.x, b.x, t), EaseOut(a.y, b.y, t)};
}

Vector2 EaseInOut(Vector2 a, Vector2 b, float t) {
    return {EaseInOut(a.x, b.x, t), EaseInOut(a.y, b.y, t)};
}

}  // namespace QuadEasing

float Ease(EasingKind kind, float a, float b, float t) {
    switch (kind) {
        case EasingKind::EaseIn: return QuadEasing::EaseIn(a, b, t);
        case EasingKind::EaseOut: return QuadEasing::EaseOut(a, b, t);
        case EasingKind::EaseInOut: return QuadEasing::EaseInOut(a, b, t);
        case EasingKind::Linear: break;
    }
    return t >= 1 ? b : a + (b - a) * t;
}

Vector2 Ease(EasingKind kind, Vector2 a, Vector2 b, float t) {
    switch (kind) {
        case EasingKind::EaseIn: return QuadEasing::EaseIn(a, b, t);
        case EasingKind::EaseOut: return QuadEasing::EaseOut(a, b, t);
        case EasingKind::EaseInOut: return QuadEasing::EaseInOut(a, b, t);
        case EasingKind::Linear: break;
    }
    return {Ease(kind, a.x, b.x, t), Ease(kind, a.y, b.y, t)};
}

}  // namespace engine
