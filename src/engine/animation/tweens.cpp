/*
 * Binds each tween to one property of an element. PropertyTween reads the property once at the
 * start and then writes blends of that value and the goal, so each Read and Write pair must share
 * one property and unit, or the element would jump.
 */
#include "engine/animation/tweens.hpp"

#include "engine/ui/ui_element.hpp"

namespace engine {

Vector2 MoveToTween::Read(const UiElement& element) const {
    return element.GetCentre();
}

// MoveByTween inherits this pair and changes just the end point.
void MoveToTween::Write(UiElement& element, Vector2 value) const {
    element.SetCentre(value);
}

float ScaleTween::Read(const UiElement& element) const {
    return element.GetScale();
}

void ScaleTween::Write(UiElement& element, float value) const {
    element.SetScale(value);
}

float FadeTween::Read(const UiElement& element) const {
    return element.GetOpacity();
}

void FadeTween::Write(UiElement& element, float value) const {
    element.SetOpacity(value);
}

float RotateTween::Read(const UiElement& element) const {
    return element.GetRotationDegrees();
}

void RotateTween::Write(UiElement& element, float value) const {
    element.SetRotationDegrees(value);
}

}  // namespace engine
