/*
 * Shows a prize under a cover, uncovers it with a short burst and then lets it be dragged or sent
 * flying to a place. The face and the overlay are children of the button, so both move with it.
 * Reveal and FlyTo report through callbacks when their animations end.
 */
#include "game/screens/album/piece_image.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "engine/animation/quad_easing.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/input/pointer_record.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/progression/inventory/prize.hpp"

namespace game {
namespace {

constexpr TimeSpan kRevealTime = TimeSpan::FromMilliseconds(160);
constexpr TimeSpan kFlightTime = TimeSpan::FromMilliseconds(260);
constexpr float kBurstScale = 1.3f;
// Units.
constexpr float kDragThreshold = 10;

}  // namespace

PieceImage::PieceImage(const Prize& prize, float side, std::string name)
    : ImageButton(std::move(name)), face_(Add<ImageElement>(prize.GetName())) {
    const Vector2 natural = face_->GetSize();
    // The longer side is scaled to fit: a 200 by 100 picture with a side of 50 becomes 50 by 25.
    // The floor of 1 keeps an empty picture from dividing by zero.
    const Vector2 size = natural * (side / std::max({natural.x, natural.y, 1.0f}));
    SetSize(size);
    SetPlaysPressSound(false);
    face_->FitToSize(size);
    overlay_ = Add<ImageElement>(size.x > size.y ? "piece_cover_wide"_region : "piece_cover"_region);
    overlay_->FitToSize(size);
    face_->SetVisible(false);
}

bool PieceImage::IsCovered() const {
    return overlay_->IsSelfVisible();
}

void PieceImage::HideOverlay() {
    overlay_->SetVisible(false);
}

void PieceImage::Reveal(std::function<void()> revealed) {
    // The flag is never reset, so an image is revealed once and the callback of a further call is
    // dropped.
    if (std::exchange(revealing_, true)) return;
    // Shown before the fade starts, so that the face appears through the thinning overlay.
    face_->SetVisible(true);
    overlay_->Animate<ScaleTween>(kRevealTime, overlay_->GetScale() * kBurstScale);
    overlay_->Animate<FadeTween>(kRevealTime, 0.0f, [this, revealed = std::move(revealed)] {
        AudioManager::Instance->Play(SoundNames::kPieceReveal);
        // Hidden before the callback runs, so IsCovered is already false there.
        HideOverlay();
        revealed();
    });
}

void PieceImage::FlyTo(Vector2 centre, float width, std::function<void()> landed) {
    // Only the face is scaled, relative to the button's width: a target of 30 for a button 50 wide
    // gives 0.6.
    face_->Animate<ScaleTween>(kFlightTime, width / GetWidth());
    Animate<MoveToTween>(
        kFlightTime, centre,
        [landed = std::move(landed)] {
            if (landed) landed();
        },
        EasingKind::EaseOut);
}

void PieceImage::OnPointer(PointerRecord& record) {
    if (record.kind == PointerKind::Pressed) {
        pressPoint_ = record.position;
        pressCentre_ = GetCentre();
    }
    // Moved before the button looks, so that the finger is always still on it.
    if (draggable_ && record.kind != PointerKind::Pressed && record.capturedElement == this) {
        const Vector2 travel = record.position - pressPoint_;
        // Once past the threshold the drag stays on, even if the finger returns to its start. A
        // new press does not clear it; ForgetDrag does.
        dragged_ = dragged_ || travel.Length() > kDragThreshold;
        if (dragged_) SetCentre(pressCentre_ + travel);
    }
    ImageButton::OnPointer(record);
}

}  // namespace game
