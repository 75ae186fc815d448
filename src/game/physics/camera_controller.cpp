/*
 * Moves a run's camera after each level step, reading the camera node's present centre and writing
 * back the next, so the node itself holds the state that the smoothing works on. A target comes
 * either from the position filter or from the chain that looks ahead of the car, eases toward that
 * point and then keeps the car in view. The level's bounds are applied last in both cases, so they
 * win over the car and over a filter.
 */
#include "game/physics/camera_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_view.hpp"
#include "game/core/display_metrics.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/services/frame_tick_service.hpp"

namespace game {
namespace {

constexpr float kFullSpeed = 40;            // metres a second at which the two effects below are strongest
constexpr float kExtraLookAhead = 450;      // display units
constexpr float kRestingLookAhead = 0.25f;  // car lengths
constexpr float kRestingCatchUp = 0.03f;    // of the gap, in each update
constexpr float kFullSpeedCatchUp = 0.09f;
constexpr float kReversingSpeed = -0.01f;  // metres a second

float GetSpeedShare(float speed) {
    return std::min(std::abs(speed) / kFullSpeed, 1.0f);
}

Vector2 GetHalfView() {
    return Vector2(DisplayMetrics::ViewWidth, DisplayMetrics::ViewHeight) / 2;
}

/// `centre` moved as little as possible into the range. When the range is empty, the low end is tested first.
float Confine(float centre, float low, float high) {
    return centre < low ? low : std::min(centre, high);
}

}  // namespace

// The call at the end places the view before the first step. With a car it jumps straight to the
// target; without one `ComputeTarget` returns before `Smooth`, so the jump is kept for the first
// update that has a car.
CameraController::CameraController(LevelPlayState& playState) : playState_(&playState) {
    lifetime_ += playState.Stepped.Subscribe([this] { OnStepped(); });
    lifetime_ += FrameTickService::Instance->Tick.Subscribe([this] { OnFrameTick(); });
    OnStepped();
}

CameraController::~CameraController() {
    Dispose();
}

void CameraController::Dispose() {
    lifetime_.Clear();
    playState_ = nullptr;
}

void CameraController::OnStepped() {
    Update();
}

// Covers a pause, either before the first step or under a filter. In a running level it does
// nothing, because a second update for the same step would close the gap twice as fast.
void CameraController::OnFrameTick() {
    if (playState_->IsPaused() && (playState_->GetStepCount() == 0 || filter_)) Update();
}

void CameraController::Update() {
    if (frozen_ || playState_->GetState() == RunState::Finished) return;
    DisplayNode& camera = playState_->GetLevelCamera()->GetCamera();
    // A copy, because the filter may replace itself.
    const Vector2 target =
        filter_ ? PositionFilter(filter_)(camera.GetPosition()) : ComputeTarget(camera.GetPosition());
    camera.SetPosition(LimitToLevelBounds(target, *playState_));
}

Vector2 CameraController::ComputeTarget(Vector2 current) {
    const CarController* car = playState_->GetCurrentCar();
    if (!car) return current;
    const Vector2 ahead = LookAhead(car->GetTransform().GetPosition(), *car);
    return KeepCarInView(Smooth(current, ahead, *car), *car);
}

Vector2 CameraController::LookAhead(Vector2 carPosition, const CarController& car) {
    const float throttle = car.GetThrottle();
    const float forwardSpeed = car.GetForwardSpeed();
    if (throttle > 0) {
        reversing_ = false;
    } else if (forwardSpeed < kReversingSpeed || (forwardSpeed <= 0 && throttle < 0)) {
        // Between the two branches the old answer stands, which keeps the view from flipping about
        // standstill. Coasting at -0.005 changes nothing, while standing with the throttle at -1
        // already counts as reversing.
        reversing_ = true;
    }

    // Backing a trailer in, the driver watches the trailer.
    const CarController* trailer = reversing_ ? car.GetTrailerController() : nullptr;
    const ObjectTemplate& own = car.GetTemplate();
    const float resting = trailer ? static_cast<float>(trailer->GetTemplate().hitchOffset - own.hitchOffset)
                                  : static_cast<float>(own.sourceRect.width) * kRestingLookAhead;
    const Vehicle& vehicle = *car.GetVehicle();
    // Only speed along the car's axis counts, in either direction. A car 200 units wide doing 20
    // metres a second without a trailer looks 50 + 450 * 0.5 = 275 units ahead.
    const float distance =
        resting +
        kExtraLookAhead * GetSpeedShare(Vector2::Dot(vehicle.GetForward(), vehicle.GetLinearVelocity()));
    return carPosition + vehicle.GetForward() * (reversing_ ? -distance : distance);
}

Vector2 CameraController::Smooth(Vector2 current, Vector2 target, const CarController& car) {
    if (std::exchange(snapNext_, false)) return target;
    const float share = GetSpeedShare(car.GetVehicle()->GetLinearVelocity().Length());
    // The share is taken per update, not per second. At 20 metres a second it is halfway between
    // the two rates, so 0.06 of the gap closes each time.
    return Vector2::Lerp(current, target, std::lerp(kRestingCatchUp, kFullSpeedCatchUp, share));
}

Vector2 CameraController::KeepCarInView(Vector2 view, const CarController& car) {
    // Half the length serves for both axes, since the car may point any way. In a view 800 wide, a
    // car of 200 may be 300 from the centre.
    const int halfLength = car.GetTemplate().sourceRect.width / 2;
    const Vector2 slack = GetHalfView() - Vector2(halfLength, halfLength);
    const Vector2 low = car.GetTransform().GetPosition() - slack;
    const Vector2 high = car.GetTransform().GetPosition() + slack;
    return {Confine(view.x, low.x, high.x), Confine(view.y, low.y, high.y)};
}

Vector2 CameraController::LimitToLevelBounds(Vector2 view, const LevelPlayState& playState) {
    const Rectangle bounds = playState.GetBounds();
    const Vector2 low = Vector2(bounds.x, bounds.y) + GetHalfView();
    // With bounds from 0 to 1000 and a view of 800 the centre stays within 400 and 600. With
    // bounds of 600 the ends would be 400 and 200, so the centre is held at 400.
    const Vector2 high = Vector2(bounds.x + bounds.width, bounds.y + bounds.height) - GetHalfView();
    // In a level smaller than the view the two ends cross, and the view would jump between them.
    return {Confine(view.x, low.x, std::max(low.x, high.x)), Confine(view.y, low.y, std::max(low.y, high.y))};
}

}  // namespace game
