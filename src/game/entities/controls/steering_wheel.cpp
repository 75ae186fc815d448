#include "game/entities/controls/steering_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "base/content_names.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/scene/display_node.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/physics/physics_units.hpp"

namespace game {
namespace {

constexpr float kAreaHeightShare = 0.813f;
constexpr float kImageScale = 2.0f / 3;
/// The picture's top within the area, as a share of the screen's height.
constexpr float kImageTopShare = 200.0f / 640;

constexpr float kNarrowRange = MathHelper::kPi;
constexpr float kWideRange = 3 * MathHelper::kPi;
constexpr float kReturnPerUpdate = MathHelper::kPi / 15;
/// Units. Nearer to the centre, a finger's direction is only noise.
constexpr float kHubRadius = 4;

}  // namespace

void SteeringWheel::Init(std::shared_ptr<UiElement> area, bool wideRange) {
    TakeArea(std::move(area), kAreaHeightShare);
    image_ = AddScaledImage(GetArea(), "steering_wheel"_region, kImageScale * ControlScale());
    image_->SetPosition(kControlsMarginLeft,
                        kImageTopShare * static_cast<float>(ScreenMetrics::VirtualHeight));
    range_ = wideRange ? kWideRange : kNarrowRange;
}

void SteeringWheel::SetValue(float value) {
    image_->GetNode().SetRotation(ToAngle(value));
}

Vector2 SteeringWheel::GetCentre() const {
    return image_->GetCentre();
}

void SteeringWheel::MirrorContent() {
    MirrorX(*image_);
}

void SteeringWheel::OnFingerAt(Vector2 position, bool isNewPress) {
    if (isNewPress) {
        lastVector_ = {};
        // Reported, or a tap on the returning wheel would leave the car steering for good.
        if (angle_ != 0) TurnTo(0);
    }
    const Vector2 vector = position - GetCentre();
    if (vector.Length() < kHubRadius) return;
    if (lastVector_ != Vector2::Zero)
        TurnTo(angle_ + MathHelper::WrapAngle(AngleOf(vector) - AngleOf(lastVector_)));
    lastVector_ = vector;
}

void SteeringWheel::Update(TimeSpan /*elapsed*/) {
    if (IsTouching() || angle_ == targetAngle_) return;
    const float gap = targetAngle_ - angle_;
    TurnTo(std::abs(gap) > kReturnPerUpdate ? angle_ + std::copysign(kReturnPerUpdate, gap) : targetAngle_);
}

void SteeringWheel::TurnTo(float angle) {
    angle_ = std::clamp(angle, -range_, range_);
    SteeringChanged.Raise(ToValue(angle_));
}

}  // namespace game
