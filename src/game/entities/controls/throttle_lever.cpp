/*
 * Covers one half of the screen and turns a finger's height there into a throttle through Curve,
 * while SetKnob places the knob on its own for a given value. Both measure from the same three
 * heights, which Init takes from the placed track. Mirroring shifts things sideways only, so those
 * heights stay valid.
 */
#include "game/entities/controls/throttle_lever.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/content_names.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/input/pointer_record.hpp"
#include "engine/ui/controls/image_element.hpp"

namespace game {
namespace {

constexpr float kTrackScale = 0.71f;
constexpr float kKnobScale = 0.6714286f;
constexpr float kBandShare = 0.05f;
// Units below the track's top, before the control scale.
constexpr float kFullForward = 14;
constexpr float kNeutral = 155;
constexpr float kFullReverse = 239;

}  // namespace

void ThrottleLever::Init() {
    const float scale = ControlScale();
    SetSize(Vector2(ScreenMetrics::VirtualWidth / 2, ScreenMetrics::VirtualHeight));
    SetPositionAnchored(Vector2(ScreenMetrics::VirtualWidth, 0), Anchor::Far, Anchor::Near);

    track_ = AddScaledImage(*this, "lever_track"_region, kTrackScale * scale);
    knob_ = AddScaledImage(*this, "lever_knob"_region, kKnobScale * scale);
    track_->SetPositionAnchored(GetWidth() - kControlsMarginRight * scale, GetHeight() * kThrottleHeightShare,
                                Anchor::Far, Anchor::Centre);
    // Measured from the track's top, so the track must already be in place; Reset below in turn
    // needs these limits.
    topLimit_ = track_->GetY() + kFullForward * scale;
    centre_ = track_->GetY() + kNeutral * scale;
    bottomLimit_ = track_->GetY() + kFullReverse * scale;
    band_ = track_->GetHeight() * kBandShare;
    CentreKnobOnTrack();

    lifetime_ += Pointer.Subscribe([this](UiElement&, PointerRecord& record) { OnTouch(record); });
    Reset();
}

void ThrottleLever::Reset() {
    ValueChanged.Raise(0);
    SetKnob(0);
}

void ThrottleLever::SetKnob(float value) {
    // The two halves differ in length: at scale 1, 141 units up and 84 down. So -0.5 puts the knob
    // 42 below neutral.
    const float limit = value >= 0 ? topLimit_ : bottomLimit_;
    knob_->SetYAnchored(std::lerp(centre_, limit, std::abs(value)), Anchor::Centre);
}

void ThrottleLever::SetMirrored(bool mirrored) {
    if (std::exchange(mirrored_, mirrored) == mirrored) return;
    MirrorX(*this);
    MirrorX(*track_);
    CentreKnobOnTrack();
}

void ThrottleLever::CentreKnobOnTrack() {
    knob_->SetXAnchored(track_->GetCentreX(), Anchor::Centre);
}

float ThrottleLever::Curve(float y) const {
    const float beyondBand = std::abs(y - centre_) - band_;
    if (beyondBand <= 0) return 0;
    const bool forward = y < centre_;
    // The band is taken off the travel too, so the throttle starts from 0 at the band's edge and
    // is full at the limit. With centre 155, top 14 and band 10, y = 79.5 gives 65.5 / 131 = 0.5
    // before the curve.
    const float travel = (forward ? centre_ - topLimit_ : bottomLimit_ - centre_) - band_;
    const float share = std::min(beyondBand / travel, 1.0f);
    return ProgressiveCurve(forward ? share : -share);
}

void ThrottleLever::OnTouch(PointerRecord& record) {
    const PointerGrip::Change change = grip_.Follow(record, *this);
    if (change == PointerGrip::Change::Ignored) return;
    // Stored before the event, so a listener that asks IsTouching gets the new state.
    touching_ = change == PointerGrip::Change::Held;
    // The knob does not follow the finger.
    ValueChanged.Raise(touching_ ? Curve(ToLocal(record.position).y) : 0);
}

}  // namespace game
