/*
 * Follows one finger in an area at the bottom of the screen and passes it to the derived class as
 * a position or a lift. Pointer events go through the grip first, and ignored ones change nothing.
 * Buttons lying over the area are watched as well, so that a finger can slide from one into
 * steering.
 */
#include "game/entities/controls/touch_steering.hpp"

#include <utility>

#include "engine/input/pointer_record.hpp"
#include "engine/ui/ui_element.hpp"

namespace game {

void TouchSteering::TakeArea(std::shared_ptr<UiElement> area, float heightShare) {
    area_ = std::move(area);
    const Vector2 parentSize = area_->GetParent()->GetSize();
    area_->SetSize(parentSize.x / 2, parentSize.y * heightShare);
    area_->SetPositionAnchored(0, parentSize.y, Anchor::Near, Anchor::Far);
    lifetime_ += area_->Pointer.Subscribe([this](UiElement&, PointerRecord& record) { OnPointer(record); });
}

void TouchSteering::AddButton(UiElement& button) {
    lifetime_ += button.PointerPreview.Subscribe(
        [this](UiElement& sender, PointerRecord& record) { OnButtonPointer(sender, record); });
}

void TouchSteering::SetVisible(bool visible) {
    visible_ = visible;
    area_->SetVisible(visible);
}

void TouchSteering::SetMirrored(bool mirrored) {
    if (std::exchange(mirrored_, mirrored) == mirrored) return;
    MirrorX(*area_);
    MirrorContent();
}

void TouchSteering::OnPointer(PointerRecord& record) {
    const PointerGrip::Change change = grip_.Follow(record, *area_);
    if (change == PointerGrip::Change::Ignored) return;
    touching_ = change == PointerGrip::Change::Held;
    if (touching_) return OnFingerAt(area_->ToLocal(record.position), record.kind == PointerKind::Pressed);
    OnFingerLifted();
}

void TouchSteering::OnButtonPointer(UiElement& button, PointerRecord& record) const {
    // The button gives up the finger only if steering is shown and has no finger yet, and the
    // finger is off the button but inside the area.
    if (visible_ && !IsTouching() && !button.HitTest(record.position) && area_->HitTest(record.position)) {
        button.CancelPointer(record, false);
    }
}

}  // namespace game
