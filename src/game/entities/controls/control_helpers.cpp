/*
 * Shared helpers for the on-screen controls: scaling, the response curve, mirroring, and following
 * the one pointer that holds a control.
 */
#include "game/entities/controls/control_helpers.hpp"

#include <cmath>

#include "engine/input/pointer_record.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/core/display_metrics.hpp"

namespace game {

float ControlScale() {
    return DisplayMetrics::UiScale / DisplayMetrics::ViewScale;
}

float ProgressiveCurve(float x, float squareShare) {
    // At -0.5 with a share of 0.85 this is -0.5 * (0.425 + 0.15) = -0.2875; -1, 0 and 1 stay as
    // they are.
    return x * (squareShare * std::abs(x) + (1 - squareShare));
}

std::shared_ptr<ImageElement> AddScaledImage(UiElement& parent, std::string_view region, float scale) {
    auto image = parent.Add<ImageElement>(region, std::string(region));
    image->FitToSize(image->GetSize() * scale);
    return image;
}

void MirrorX(UiElement& element) {
    // The element needs a parent. From 40 to 240 in a parent 1000 wide, it moves to 760, again 40
    // from the edge.
    element.SetX(element.GetParent()->GetWidth() - element.GetRight());
}

PointerGrip::Change PointerGrip::Follow(PointerRecord& record, UiElement& element) {
    const bool released = record.kind == PointerKind::Released;
    // While held, only the holder's records count; otherwise all but stray releases do.
    if (IsHeld() ? record.pointerId != *pointerId_ : released && !strayReleases_) return Change::Ignored;

    record.handled = true;
    if (released) {
        record.capturedElement = nullptr;
        pointerId_.reset();
        return Change::Released;
    }
    record.capturedElement = element;
    pointerId_ = record.pointerId;
    return Change::Held;
}

}  // namespace game
