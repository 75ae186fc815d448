#pragma once

#include <memory>

#include "base/lifetime.hpp"
#include "framework/math/vector2.hpp"
#include "game/entities/controls/control_helpers.hpp"
#include "game/entities/controls/steering_source.hpp"

namespace game {

/// What the wheel and the slider share: a touch area in a lower corner of the screen, held by one finger,
/// with buttons lying over it. Call `Init` before anything else.
class TouchSteering : public ISteeringSource {
public:
    /// A finger that slides off this button onto the area lets go of the button, without a click.
    void AddButton(UiElement& button);

    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible);
    /// Moves to the right-hand corner.
    void SetMirrored(bool mirrored);
    bool IsTouching() const { return touching_; }
    void SetTouching(bool touching) { touching_ = touching; }

    void Dispose() { lifetime_.Clear(); }

protected:
    /// Sizes the area, which must have a parent, to half that parent's width and a share of its height.
    void TakeArea(std::shared_ptr<UiElement> area, float heightShare);
    UiElement& GetArea() const { return *area_; }

    /// The position is in the area's coordinates.
    virtual void OnFingerAt(Vector2 position, bool isNewPress) = 0;
    virtual void OnFingerLifted() = 0;
    virtual void MirrorContent() = 0;

private:
    void OnPointer(PointerRecord& record);
    void OnButtonPointer(UiElement& button, PointerRecord& record) const;

    std::shared_ptr<UiElement> area_;
    PointerGrip grip_{true};
    bool touching_ = false;
    bool visible_ = false;
    bool mirrored_ = false;
    Lifetime lifetime_;
};

}  // namespace game
