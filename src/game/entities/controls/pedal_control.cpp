/*
 * Turns presses on two pedal images into a throttle of -1, 0 or 1 and a brake rate for the run's
 * current car. A pointer event passes through the pedal's own grip to SetGear, which looks the car
 * up anew each time. A click on the lever raises nothing: it flips the stored direction, which the
 * accelerator reads at its next pointer event. Init must come first, since the rest uses the
 * images and the run without a null check.
 */
#include "game/entities/controls/pedal_control.hpp"

#include <utility>

#include "base/content_names.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/scene/display_node.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/entities/controls/drive_run.hpp"
#include "game/entities/vehicle/car_controller.hpp"

namespace game {
namespace {

constexpr float kImageScale = 0.64f;
constexpr float kGap = 20;
constexpr float kPressedScale = 0.95f;
// The knob's centre, as a share of the gear lever's height.
constexpr float kKnobForward = 0.42f;
constexpr float kKnobReverse = 2.0f / 3;
// Brake rates, as multiples of the car's acceleration.
constexpr float kBrakingFactor = 2;
constexpr float kRollingFactor = 0.2f;

}  // namespace

PedalControl::PedalControl() : UiElement("Pedals") {
    SetAllowsMultiplePointers(true);
}

void PedalControl::Init(IDriveRun& run) {
    run_ = &run;
    const float scale = kImageScale * ControlScale();
    AddPedal(accelerator_, "pedal_accelerator"_region, scale);
    AddPedal(brake_, "pedal_brake"_region, scale);
    gearLever_ = Add<ImageButton>("gear_lever"_region, "gear_lever"_region, "GearLever");
    gearLever_->SetScale(scale);
    lifetime_ += gearLever_->Click.Subscribe([this] { OnGearClicked(); });
    gearKnob_ = AddScaledImage(*gearLever_, "gear_knob"_region, scale);

    const Vector2 screen(ScreenMetrics::VirtualWidth, ScreenMetrics::VirtualHeight);
    // Room for the lever, the brake to its left and the accelerator below it, with a gap each way.
    // The children are anchored to this size, so it is set before they are placed.
    SetSize(gearLever_->GetSize() + Vector2(kGap * scale) +
            Vector2(brake_.image->GetWidth(), accelerator_.image->GetHeight()));
    SetPositionAnchored(screen.x - kControlsMarginRight * ControlScale(), screen.y * kThrottleHeightShare,
                        Anchor::Far, Anchor::Centre);
    gearLever_->SetPositionAnchored(GetWidth(), 0, Anchor::Far, Anchor::Near);
    accelerator_.image->SetPositionAnchored(gearLever_->GetCentreX(), GetHeight(), Anchor::Centre,
                                            Anchor::Far);
    brake_.image->SetPositionAnchored(0, GetHeight(), Anchor::Near, Anchor::Far);
    PlaceGearKnob();
    Reset();
}

void PedalControl::AddPedal(Pedal& pedal, const char* region, float scale) {
    pedal.image = AddScaledImage(*this, region, scale);
    lifetime_ += pedal.image->Pointer.Subscribe(
        [this, &pedal](UiElement&, PointerRecord& record) { OnPedalPointer(pedal, record); });
}

void PedalControl::Reset() {
    // Raised here and not through SetGear, so this needs no car and leaves the brake rate alone.
    ValueChanged.Raise(0);
    for (const Pedal* pedal : {&accelerator_, &brake_}) pedal->image->GetNode().SetUniformScale(1);
}

void PedalControl::SetMirrored(bool mirrored) {
    if (std::exchange(mirrored_, mirrored) == mirrored) return;
    MirrorX(*this);
    for (const auto& child : GetChildren()) MirrorX(*child);
}

void PedalControl::OnPedalPointer(Pedal& pedal, PointerRecord& record) {
    if (pedal.grip.Follow(record, *pedal.image) == PointerGrip::Change::Ignored) return;
    const bool down = pedal.grip.IsHeld();
    pedal.image->GetNode().SetUniformScale(down ? kPressedScale : 1);
    if (!down) return SetGear(Gear::Roll);
    // With the lever in reverse the accelerator gives Reverse, hence -1; the brake gives 0
    // whichever way the lever lies.
    SetGear(&pedal == &brake_ ? Gear::Brake : direction_);
}

void PedalControl::SetGear(Gear gear) {
    CarController* car = run_->GetCurrentCar();
    if (!car) return ValueChanged.Raise(0);
    // For an acceleration of 5 the rate is 1 when rolling and 10 in the other gears. It is set
    // before the event, so listeners already find the new rate.
    car->SetBrakeRate(car->GetAccelerationRate() * (gear == Gear::Roll ? kRollingFactor : kBrakingFactor));
    ValueChanged.Raise(gear == Gear::Forward ? 1.0f : gear == Gear::Reverse ? -1.0f : 0.0f);
}

void PedalControl::OnGearClicked() {
    const CarController* car = run_->GetCurrentCar();
    if (!car || car->GetDriveState() != DriveState::Standing) return;
    direction_ = direction_ == Gear::Forward ? Gear::Reverse : Gear::Forward;
    PlaceGearKnob();
}

void PedalControl::PlaceGearKnob() {
    const float share = direction_ == Gear::Forward ? kKnobForward : kKnobReverse;
    gearKnob_->SetPositionAnchored(0, gearLever_->GetHeight() * share, Anchor::Near, Anchor::Centre);
}

}  // namespace game
