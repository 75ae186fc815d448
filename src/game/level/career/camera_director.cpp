/*
 * Pans the camera between points and plays a celebration for some parked cars, with a blocker that
 * swallows pointer input meanwhile. Parking rolls the chance, halting starts the label, and the
 * label's Finished event ends the celebration; a car selected while one is pending waits for that
 * end. A pan is a position filter on the camera plus a scheduled call that removes it. Both uses
 * share the blocker, whose visibility is also what IsBusy reports.
 */
#include "game/level/career/camera_director.hpp"

#include <algorithm>
#include <utility>

#include "base/random_source.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/input/pointer_record.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/views/pickup_view_component.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/camera_controller.hpp"

namespace game {
namespace {

constexpr TimeSpan kVisitTravelTime = TimeSpan::FromSeconds(2);
constexpr TimeSpan kVisitHoldTime = TimeSpan::FromSeconds(2);
constexpr TimeSpan kCarChangeTime = TimeSpan::FromSeconds(1.5);
// Percent, for each parked car.
constexpr int kFirstCelebrationChance = 10;
constexpr int kCelebrationChanceStep = 5;
constexpr int kTopCelebrationChance = 20;

}  // namespace

CameraDirector::CameraDirector(LevelPlayState& run, CameraController& camera, UiElement& root)
    : run_(run), camera_(camera), blocker_(root.Add("Blocker")), celebrationChance_(kFirstCelebrationChance) {
    blocker_->SetSize(root.GetSize());
    blocker_->SetVisible(false);
    floatingLabel_.Attach();
    lifetime_ +=
        blocker_->Pointer.Subscribe([](UiElement&, PointerRecord& record) { record.handled = true; });
    lifetime_ += floatingLabel_.Finished.Subscribe([this] { OnCelebrationDone(); });
    lifetime_ += run.CarSelected.Subscribe([this] { OnCarSelected(); });
    lifetime_ += run.CarParked.Subscribe([this](const CarController& car) { OnCarParked(car); });
    lifetime_ += run.CarHalted.Subscribe([this] { ShowCelebration(); });
}

CameraDirector::~CameraDirector() {
    blocker_->SetParent(nullptr);
}

bool CameraDirector::IsBusy() const {
    return blocker_->IsSelfVisible();
}

std::optional<Vector2> CameraDirector::FindTarget() const {
    const auto distanceTo = [centre = run_.GetViewCentre()](Vector2 point) {
        return Vector2::Distance(centre, point);
    };
    // The level's first coin, taken or not, bounds the search.
    std::optional<float> bound;
    std::optional<Vector2> nearest;
    for (const EntityPtr& pickup : run_.GetSpawnedB()) {
        const auto* view = pickup->Get<PickupViewComponent>();
        if (!view || !view->IsCoin()) continue;
        const float distance = distanceTo(view->GetPosition());
        // With the first coin at distance 50 and taken, one at 80 is skipped, and one at 30 is
        // chosen and lowers the bound to 30. When no visible coin lies within the bound, the
        // result is empty.
        if (!bound) bound = distance;
        if (!view->IsVisible() || distance > *bound) continue;
        bound = distance;
        nearest = view->GetPosition();
    }
    return nearest;
}

void CameraDirector::Visit(Vector2 target, std::function<void()> done) {
    const Vector2 home = run_.GetViewCentre();
    Move(home, target, kVisitTravelTime);
    // Out for 2 seconds, a hold of 2, then back: the return starts at 4 and done runs at 6.
    const TimeSpan turnBack = kVisitTravelTime + kVisitHoldTime;
    lifetime_ += EngineServices::Scheduler->After(
        turnBack, [this, home, target] { Move(target, home, kVisitTravelTime); });
    lifetime_ +=
        EngineServices::Scheduler->After(turnBack + kVisitTravelTime, [this, done = std::move(done)] {
            // Comes first, so that a move started by done is not cancelled.
            EndMove();
            done();
        });
}

void CameraDirector::OnCarSelected() {
    // The camera is held still for now, and OnCelebrationDone repeats this call.
    if (celebrationPending_) {
        panDeferred_ = true;
        return camera_.SetFrozen(true);
    }
    CarController& car = *run_.GetCurrentCar();
    car.SetEngineOn(false);
    Move(run_.GetViewCentre(), car.GetTransform().GetPosition(), kCarChangeTime);
    lifetime_ += EngineServices::Scheduler->After(kCarChangeTime, [this] {
        EndMove();
        // Asked for again, so the engine started is that of the car current at the end of the pan.
        run_.GetCurrentCar()->SetEngineOn(true);
        // The pause menu may have opened meanwhile.
        if (run_.IsPaused()) run_.GetCurrentCar()->Pause();
    });
}

void CameraDirector::OnCarParked(const CarController& car) {
    celebrationPending_ = RandomSource::Shared().Next(100) < celebrationChance_;
    // Successive cars get 10, 15, 20 and then 20 percent again; a celebration does not reset it.
    celebrationChance_ = std::min(celebrationChance_ + kCelebrationChanceStep, kTopCelebrationChance);
    const Vector2 position = car.GetTransform().GetPosition();
    // Spawned whatever the roll gave; ShowCelebration decides whether it plays.
    floatingLabel_.Spawn(position.x, position.y);
}

void CameraDirector::ShowCelebration() {
    if (!celebrationPending_) return;
    ShowBlocker();
    floatingLabel_.Play();
}

void CameraDirector::OnCelebrationDone() {
    // Must be cleared before OnCarSelected runs below, which would otherwise put the pan off
    // again.
    celebrationPending_ = false;
    camera_.SetFrozen(false);
    // A filter still set means a pan is under way and needs the blocker.
    blocker_->SetVisible(camera_.HasPositionFilter());
    if (std::exchange(panDeferred_, false)) OnCarSelected();
}

void CameraDirector::Move(Vector2 from, Vector2 to, TimeSpan duration) {
    ShowBlocker();
    camera_.SetPositionFilter([from, to, duration, start = EngineServices::Scheduler->GetClock()](Vector2) {
        const double progress =
            (EngineServices::Scheduler->GetClock() - start).GetTotalSeconds() / duration.GetTotalSeconds();
        // The clamp holds the camera at the far point after the travel: 3 seconds into a 2 second
        // move, 1.5 becomes 1. The hold in Visit relies on this.
        return Vector2::Lerp(from, to, static_cast<float>(std::clamp(progress, 0.0, 1.0)));
    });
}

void CameraDirector::EndMove() {
    camera_.SetPositionFilter(nullptr);
    blocker_->SetVisible(false);
}

void CameraDirector::ShowBlocker() {
    blocker_->SetVisible(true);
    blocker_->BringToFront();
}

}  // namespace game
