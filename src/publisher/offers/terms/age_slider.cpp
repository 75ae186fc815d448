/*
 * Turns presses, drags and arrow steps into a whole age from 0 to kHighestAge and draws the slider
 * for it. Both ways of input end in SetAge, which clamps the age, and asks for a redraw and raises
 * Changed only if the age differs.
 */
#include "publisher/offers/terms/age_slider.hpp"

#include <algorithm>
#include <cmath>

namespace offers {
namespace {

constexpr float kTrackHeight = 16;  // points

/// Draws the part of the track that lies in `part`, a box at the slider's top.
void DrawTrack(Canvas& canvas, const std::optional<NinePatchImage>& picture, Box track, const Box& part) {
    const Canvas::Scope clipped(canvas, part, true);
    track.x -= part.x;
    if (picture) {
        canvas.DrawStretchedImage(picture->image, track, picture->caps);
    } else {
        canvas.Fill(track, palette::kMist, kTrackHeight / 2);
    }
}

}  // namespace

void AgeSlider::OnDrag(Vector2 point) {
    // Half the height comes off because the thumb's centre follows the pointer: in a slider 486
    // wide and 64 high, a point at 243 gives 211 / 422 * 30 = 15.
    SetAge(static_cast<int>(std::lround((point.x - GetFrame().height / 2) / GetTravel() * kHighestAge)));
}

bool AgeSlider::OnArrow(Vector2 direction) {
    SetAge(age_ + static_cast<int>(direction.x));
    return direction.x != 0;
}

void AgeSlider::SetAge(int age) {
    age = std::clamp(age, 0, kHighestAge);
    if (std::exchange(age_, age) == age) return;
    Invalidate();
    Changed.Raise();
}

void AgeSlider::Draw(Canvas& canvas) {
    const Box bounds = GetBounds();
    const Box thumb{GetTravel() * static_cast<float>(age_) / kHighestAge, 0, bounds.height, bounds.height};
    // The track reaches half its own height past the thumb's centre at both ends of the travel,
    // which leaves room for its rounded ends.
    const Box track = Box::Around(bounds.GetCentre(), {GetTravel() + kTrackHeight, kTrackHeight});
    const float split = thumb.GetCentre().x;
    DrawTrack(canvas, config_.seekBarProgressMinimumImage, track, {0, 0, split, bounds.height});
    DrawTrack(canvas, config_.seekBarProgressMaximumImage, track,
              {split, 0, bounds.width - split, bounds.height});
    if (config_.seekBarThumbImage) {
        canvas.DrawImage(*config_.seekBarThumbImage, thumb);
    } else {
        canvas.Fill(thumb, palette::kBlue, thumb.height / 2);
    }
}

}  // namespace offers
