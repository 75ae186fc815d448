/*
 * Maps a finger's x position in the touch area to a steering value and, separately, a steering
 * value to the knob's position. Both use the same two limits, taken from the track, so
 * ComputeLimits has to run again whenever the track moves. A finger never moves the knob here;
 * only SetValue does.
 */
#include "game/entities/controls/steering_slider.hpp"

#include <algorithm>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"

namespace game {
namespace {

constexpr float kAreaHeightShare = 0.73f;
constexpr float kTrackTop = 342;
// Units before the control scale.
constexpr float kTrackWidth = 223;
constexpr float kKnobWidth = 49;
constexpr float kBottomMargin = 38;
constexpr float kEndInset = 13;

std::shared_ptr<ImageElement> AddImageOfWidth(UiElement& parent, const char* region, float width) {
    auto image = parent.Add<ImageElement>(region, region);
    // Keeps the picture's proportions; an image without a width is left alone, as the ratio would
    // divide by zero.
    if (image->GetWidth() > 0) image->FitToSize(image->GetSize() * (width / image->GetWidth()));
    return image;
}

}  // namespace

void SteeringSlider::Init(std::shared_ptr<UiElement> area) {
    TakeArea(std::move(area), kAreaHeightShare);
    const float scale = ControlScale();

    track_ = AddImageOfWidth(GetArea(), "slider_track"_region, kTrackWidth * scale);
    track_->SetPosition(kControlsMarginLeft, kTrackTop);
    track_->SetBottom(std::min(track_->GetBottom(), GetArea().GetHeight() - kBottomMargin * scale));

    knob_ = AddImageOfWidth(GetArea(), "slider_knob"_region, kKnobWidth * scale);
    knob_->SetCentre(track_->GetCentre());
    ComputeLimits();
    SetValue(0);
}

void SteeringSlider::ComputeLimits() {
    const float inset = kEndInset * ControlScale();
    leftLimit_ = track_->GetX() + inset;
    rightLimit_ = track_->GetRight() - inset;
}

void SteeringSlider::SetValue(float value) {
    // With limits 100 and 300, a value of 0.5 puts the knob's centre at 250.
    const float half = (rightLimit_ - leftLimit_) / 2;
    knob_->SetXAnchored(half * value + (rightLimit_ - half), Anchor::Centre);
}

void SteeringSlider::MirrorContent() {
    MirrorX(*track_);
    // The knob returns to the middle, whatever it showed, until the next SetValue.
    knob_->SetXAnchored(track_->GetCentreX(), Anchor::Centre);
    ComputeLimits();
}

void SteeringSlider::OnFingerAt(Vector2 position, bool /*isNewPress*/) {
    // The inverse of SetValue: with limits 100 and 300, x = 250 gives 2.5 + 1 - 3 = 0.5, before
    // the curve.
    const float k = 2 / (rightLimit_ - leftLimit_);
    const float along = std::clamp(k * position.x + 1 - k * rightLimit_, -1.0f, 1.0f);
    SteeringChanged.Raise(ProgressiveCurve(along));
}

}  // namespace game
