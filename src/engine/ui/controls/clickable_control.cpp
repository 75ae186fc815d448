/*
 * Turns pointer events into a pressed state and into the events Pressed, PointerMoved, Click and
 * Released. A press captures the pointer; later events count only while this control holds that
 * capture, and the one that ends the press goes through CancelPointer. Each change of state calls
 * UpdateVisuals, where subclasses choose their look, mostly with ShowStateImage. The remaining
 * helpers measure a picture and align it in the control, which grows when the picture does not
 * fit.
 */
#include "engine/ui/controls/clickable_control.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_manager.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "engine/scene/nodes/sprite_node.hpp"
#include "engine/ui/layout_helpers.hpp"
#include "engine/ui/ui_host.hpp"

namespace engine {
namespace {

/// How far a held finger may stray from the control and still click it, in units.
constexpr float kPressMargin = 20;

// The near edge is included, the far one is not, and a fraction of the extent is dropped. An
// extent of 50.5 gives trunc(90.5) - 20 = 70, so -20 and 69.9 are inside and 70 is outside.
bool IsWithinMargin(float local, float extent) {
    return local >= -kPressMargin && local < std::trunc(extent + 2 * kPressMargin) - kPressMargin;
}

/// From the control's centre to the content's.
float AlignedOffset(ContentAlignment alignment, float freeSpace) {
    // Content that fills or exceeds the control is centred whatever the alignment. With 30 units
    // free, Near gives -15 and Far gives 15.
    if (freeSpace <= 0 || alignment == ContentAlignment::Centre) return 0;
    return alignment == ContentAlignment::Near ? -freeSpace / 2 : freeSpace / 2;
}

}  // namespace

void ClickableControl::SetState(ControlState state) {
    if (state_ == state) return;
    state_ = state;
    UpdateVisuals();
}

void ClickableControl::SetContentAlignmentX(ContentAlignment alignment) {
    alignmentX_ = alignment;
    Layout();
}

void ClickableControl::SetContentAlignmentY(ContentAlignment alignment) {
    alignmentY_ = alignment;
    Layout();
}

void ClickableControl::PerformClick() {
    // A Click handler may drop the last reference to the control, so this one keeps it alive until
    // the event has been raised.
    const UiElementPtr self = KeepAlive();
    if (IsVisible() && IsEnabled()) Click.Raise(*this);
}

bool ClickableControl::HitTestWithMargin(float x, float y) const {
    const Vector2 local = ToLocal(x, y);
    return IsWithinMargin(local.x, GetWidth()) && IsWithinMargin(local.y, GetHeight());
}

void ClickableControl::OnPointer(PointerRecord& record) {
    UiElement::OnPointer(record);
    if (record.kind == PointerKind::None) return DebugFail("A control got a pointer event of no kind");
    if (record.kind == PointerKind::Pressed) return OnPress(record);
    // A move or release that began on another element is ignored, even when it happens over this
    // control.
    if (record.capturedElement.Get() != this) return;

    // A control that was switched off or hidden under the finger no longer clicks.
    const bool inside = HitTestWithMargin(record.position.x, record.position.y) && IsVisible() && IsEnabled();
    if (record.kind == PointerKind::Moved) {
        // The capture outlasts a finger that strays: the look returns to normal outside the margin
        // and to pressed when the finger comes back.
        SetState(inside ? ControlState::Pressed : ControlState::Normal);
        record.handled = true;
        PointerMoved.Raise(*this, record);
    } else {
        CancelPointer(record, inside);
        record.handled = true;
    }
}

void ClickableControl::OnPress(PointerRecord& record) {
    SetState(ControlState::Pressed);
    record.handled = true;
    record.capturedElement = this;
    Pressed.Raise(*this);
    if (playsPressSound_ && !pressSoundName.empty() && AudioManager::Instance) {
        AudioManager::Instance->Play(pressSoundName);
    }
}

void ClickableControl::CancelPointer(PointerRecord& record, bool inside) {
    // The handlers of Click may let go of the control, yet Released and the base call still need
    // it.
    const UiElementPtr self = KeepAlive();
    // Reset before the events, so that their handlers already see the control at rest.
    SetState(ControlState::Normal);
    if (inside) {
        StaticRegistry::GetLogger<TypeLogger<UiHost>>().WriteLine(
            fmt::format("Click on {} '{}' in '{}'", GetTypeName(), GetName(),
                        GetParent() ? GetParent()->GetName() : "(none)"));
        Click.Raise(*this);
    }
    Released.Raise(*this);
    UiElement::CancelPointer(record, inside);
}

void ClickableControl::PlaceContent(DisplayNode& content, Vector2 contentSize) {
    const Vector2 freeSpace = GetSize() - contentSize;
    // For a control of 100 by 40 and content of 60 by 50, Near on both axes gives the position
    // (-20, 0), as the height has no room to spare. The control then becomes 100 by 50. That
    // growth runs Layout again, which ends there because the content now fits.
    content.SetPosition(LayoutHelpers::RoundVector(AlignedOffset(alignmentX_, freeSpace.x),
                                                   AlignedOffset(alignmentY_, freeSpace.y)));
    SetSize(Vector2::Max(GetSize(), contentSize));
}

Vector2 ClickableControl::MeasureSprite(const SpriteNode& sprite) const {
    // Not the world bounds: an ancestor that is being scaled or turned must not resize the control for good.
    const Vector2 size = sprite.GetLocalRectangle().GetSize() * std::abs(sprite.GetScaleX());
    // The result is the upright box around the turned picture. A picture of 100 by 40 at scale 0.5
    // is 50 by 20, and a quarter turn makes it 20 by 50.
    const float cosine = std::abs(std::cos(GetNode().GetRotation()));
    const float sine = std::abs(std::sin(GetNode().GetRotation()));
    return {size.x * cosine + size.y * sine, size.x * sine + size.y * cosine};
}

void ClickableControl::ShowStateImage(SpriteNode& sprite, const TextureRegionPtr& normal,
                                      const TextureRegionPtr& pressed) const {
    const bool isPressed = state_ == ControlState::Pressed;
    sprite.SetRegion(isPressed && pressed ? pressed : normal);
    // White also takes away the grey that an earlier press may have left.
    sprite.SetColor(isPressed && !pressed ? kControlGrey : Color::White);
}

}  // namespace engine
