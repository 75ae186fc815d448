/*
 * Runs the traffic around the view with a fixed stock of cars that move between their lane's pool
 * and the list of active cars. A lane's timer triggers a search for a free point just out of
 * sight, where a waiting car is placed and handed to its driver. Cars that have finished or
 * strayed too far are marked, and go back to their lane at the next removal pass. Sensing is
 * shared out: one driver at a time gets the rays or the sensor fan, while all active drivers
 * update. The view's centre must be kept current, as the areas for spawning and keeping cars
 * follow from it.
 */
#include "game/physics/traffic/traffic_manager.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>

#include "base/log.hpp"
#include "base/random_source.hpp"
#include "engine/core/debug_assert.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/controls/drive_run.hpp"
#include "game/entities/entity_factory.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/physics/collision_filter.hpp"
#include "game/physics/physics_units.hpp"
#include "game/physics/physics_world_component.hpp"
#include "game/physics/shape_vertex_factory.hpp"

namespace game {
namespace {

// In sizes of the view, about its centre.
constexpr float kSpawnAreaSize = 2;
// Larger than the spawn area, so that a car which appears at the edge is not dropped at once: cars
// appear up to 1 view size from the centre and are kept up to 1.25.
constexpr float kKeepAreaSize = 2.5f;
/// Metres a second.
constexpr float kEntrySpeed = 5;
/// A level file counts intervals in hundredths of a second.
constexpr int kMillisecondsPerUnit = 10;
constexpr std::size_t kShortestCategory = 2;
constexpr float kFarAway = 1.7014117e38f;

RectangleF Centred(Vector2 centre, Vector2 size) {
    return {centre - size / 2, size};
}

RectangleF GetBoundsOf(const CarController& car) {
    return TrafficManager::GetCarBounds(car.GetTemplate(), car.GetBodyPosition(), car.GetHeading());
}

/// Converts the points to metres, drops repeated ones and works out the way on from each.
void LayOut(TrafficLane& lane) {
    for (Vector2& point : lane.points) point = ToMetres(point);
    // With equal neighbours gone, no segment has length zero and each can be normalized.
    lane.points.erase(std::unique(lane.points.begin(), lane.points.end()), lane.points.end());
    if (lane.points.size() < 2) return;

    for (std::size_t i = 0; i + 1 < lane.points.size(); ++i) {
        lane.directions.push_back((lane.points[i + 1] - lane.points[i]).Normalized());
    }
    // The last point has no way on, so it repeats the one before: three points give two segments
    // and three directions.
    lane.directions.push_back(lane.directions.back());
    for (const Vector2 direction : lane.directions) lane.angles.push_back(AngleOf(direction));
}

/// Off by up to a hundredth, so that lanes of one interval drift apart.
int ToMilliseconds(int interval) {
    // An interval of 100 gives 1000 ms, shifted to somewhere between about 990 and 1010. The
    // result stays above zero for any positive interval, which the spawn timer needs as it divides
    // by it.
    return kMillisecondsPerUnit * interval + RandomSource::Shared().Next(interval / 5) - interval / 10;
}

}  // namespace

void TrafficManager::AddLane(TrafficLane lane) {
    LayOut(lane);
    // `LayOut` leaves the directions empty when fewer than two points remain.
    if (lane.directions.empty() || lane.interval <= 0) {
        return LogWarning("{}: the lane \"{}\" needs two distinct points and a positive interval",
                          GameManager::Instance->GetLevelPath(), lane.laneName);
    }
    if (lanes_.empty()) CreateDebugSensor();
    if (lane.category.size() < kShortestCategory) lane.category = DefaultCategories[1];
    lane.interval = ToMilliseconds(lane.interval);
    lane.FillPool(EnsureTemplates(lane.category));
    // Each lane has its own allocation, because drivers keep pointers to their lanes and those
    // must hold while the list grows.
    lanes_.push_back(std::make_unique<TrafficLane>(std::move(lane)));
    // Cars are spawned only below this limit and marked for removal only once, so neither list has
    // to allocate during play.
    activeCars_.reserve(kMaxActiveCars);
    removalList_.reserve(kMaxActiveCars);
}

TrafficLane* TrafficManager::FindLane(std::string_view name) const {
    const auto found =
        std::ranges::find_if(lanes_, [name](const auto& lane) { return lane->laneName == name; });
    return found == lanes_.end() ? nullptr : found->get();
}

bool TrafficManager::IsDefaultCategory(const ObjectTemplate& definition) {
    return !definition.isTrailer && std::ranges::count(DefaultCategories, definition.modelName) > 0;
}

const std::vector<const ObjectTemplate*>& TrafficManager::EnsureTemplates(const std::string& category) {
    const auto [entry, added] = templateCache_.try_emplace(category);
    // The table is queried once for each category. One that matches nothing is kept as an empty
    // list, and its lanes get no cars.
    if (added) {
        entry->second = GameManager::Instance->GetObjectTemplates()
                            .Query([&](const ObjectTemplate& definition) {
                                if (category == AnyCategory) return IsDefaultCategory(definition);
                                return !definition.isTrailer && definition.modelName == category;
                            })
                            .ToVector();
    }
    return entry->second;
}

RectangleF TrafficManager::GetCarBounds(const ObjectTemplate& definition, Vector2 position, float angle) {
    const Vector2 size = ToMetres(Vector2(definition.sourceRect.width, definition.sourceRect.height));
    // The rectangle is centred on the origin first, so that the rotation turns it about the car's
    // middle.
    return Centred(Vector2::Zero, size).Transform(Matrix::CreateTransform(position, angle, Vector2::One));
}

void TrafficManager::SetViewCentre(float x, float y) {
    const Vector2 centre = ToMetres(Vector2(x, y));
    const Vector2 size = ToMetres(Vector2(DisplayMetrics::ViewWidth, DisplayMetrics::ViewHeight));
    visibleArea_ = Centred(centre, size);
    spawnArea_ = Centred(centre, size * kSpawnAreaSize);
    keepArea_ = Centred(centre, size * kKeepAreaSize);
}

void TrafficManager::Update(const GameTime& clock) {
    if (!TrafficEnabled || lanes_.empty()) return;
    // The order matters: a car marked here is back in its pool before the timers look for cars to
    // send, and its driver is not updated again on the road.
    CheckNextCar();
    ProcessRemovals();
    UpdateSpawnTimers(clock);
    UpdateDrivers();
}

void TrafficManager::CheckNextCar() {
    if (activeCars_.empty()) return;
    // One car is checked in each update, so with 10 cars a stray one may stay for about 10
    // updates. The remainder keeps the index valid after the list has shrunk.
    checkIndex_ = (checkIndex_ + 1) % activeCars_.size();
    const EntityPtr& car = activeCars_[checkIndex_];
    if (car->Get<AutoDriver>()->IsFinished() ||
        !GetBoundsOf(*car->Get<CarController>()).Intersects(keepArea_)) {
        MarkForRemoval(car);
    }
}

void TrafficManager::MarkForRemoval(const EntityPtr& car) {
    if (std::ranges::count(activeCars_, car) == 0) return DebugFail("The car to remove is not on the road");
    // A car listed twice would be returned to its lane twice and then wait there as two.
    if (std::ranges::count(removalList_, car) == 0) removalList_.push_back(car);
}

void TrafficManager::ProcessRemovals() {
    for (const EntityPtr& car : removalList_) {
        // The cast holds because `ActivateCar` gives every driver a `TrafficLane` as its path.
        static_cast<TrafficLane*>(car->Get<AutoDriver>()->GetPath())->ReturnCar(car);
        std::erase(activeCars_, car);
    }
    removalList_.clear();
}

void TrafficManager::UpdateSpawnTimers(const GameTime& clock) {
    for (const auto& lane : lanes_) {
        if (!lane->active) continue;
        const auto interval = static_cast<float>(lane->interval);
        lane->timer += static_cast<float>(clock.elapsed.GetTotalMilliseconds());
        if (lane->timer <= interval) continue;
        // The turn is spent whether or not a car appears: with an interval of 1000, 990 + 16 =
        // 1006 leaves 6, and a full road or a lack of room means waiting for the next turn.
        lane->timer = std::fmod(lane->timer, interval);
        if (activeCars_.size() < kMaxActiveCars) TrySpawn(*lane);
    }
}

// The car appears at the lane's first point that is near the view, out of sight, free, and far enough along
// the lane. The distance starts with a head start that only a car far longer than any on the road uses up.
void TrafficManager::TrySpawn(TrafficLane& lane) {
    if (!lane.HasCars()) return;
    constexpr float kSpacing = AutoDriver::SpacingDistance;
    float travelled = kSpacing * kSpacing * kSpacing * kSpacing;
    Vector2 previous = lane.points.front();
    EntityPtr car;
    for (std::size_t index = 0; index < lane.points.size(); ++index) {
        const Vector2 point = lane.points[index];
        if (!spawnArea_.Contains(point.x, point.y) || visibleArea_.Contains(point.x, point.y)) continue;
        // Taken only when a point qualifies, so a lane away from the view keeps its queue as it
        // is.
        if (!car) car = lane.TakeCar();

        const ObjectTemplate& definition = car->Get<CarController>()->GetTemplate();
        travelled += Vector2::Distance(point, previous);
        previous = point;
        const float length = ToMetres(static_cast<float>(definition.sourceRect.width));
        if (travelled - length * length < kSpacing * kSpacing) continue;

        // `ActivateCar` places the car from this same record, so it must hold the point under test
        // when the search ends.
        FillPlacement(definition, lane, index);
        const RectangleF bounds =
            GetCarBounds(definition, ToMetres(Vector2(placement_.x, placement_.y)), lane.angles[index]);
        // The point being out of sight is not enough, because the car's body may still reach into
        // the view.
        if (bounds.Intersects(spawnArea_) && !bounds.Intersects(visibleArea_) && IsSpotFree(bounds)) {
            return ActivateCar(std::move(car), lane, point);
        }
    }
    // No point would do. The car goes to the back of the queue, so the next turn tries another one
    // if there is one.
    if (car) lane.ReturnCar(std::move(car));
}

void TrafficManager::FillPlacement(const ObjectTemplate& definition, const TrafficLane& lane,
                                   std::size_t point) {
    // Puts the front axle on the lane's point, not the car's middle: with the axle 40 ahead and a
    // heading along x, the point (300, 100) gives the centre (260, 100).
    const Vector2 centre = ToDisplayUnits(lane.points[point]) -
                           lane.directions[point] * static_cast<float>(definition.frontAxle);
    placement_.name = definition.name;
    placement_.templateName = definition.name;
    placement_.kind = LevelObjectKind::Car;
    placement_.layer = LevelLayer::Cars;
    placement_.x = centre.x;
    placement_.y = centre.y;
    placement_.rotation = MathHelper::ToDegrees(lane.angles[point]);
}

bool TrafficManager::IsSpotFree(const RectangleF& bounds) const {
    const auto blocks = [&](const CarController* car) { return car && GetBoundsOf(*car).Intersects(bounds); };
    if (std::ranges::any_of(activeCars_,
                            [&](const EntityPtr& car) { return blocks(car->Get<CarController>()); }))
        return false;
    // The player's car is not in the active list and needs its own test; without a run or a car
    // there is nothing to block.
    return !playState_ || !blocks(playState_->GetCurrentCar());
}

void TrafficManager::ActivateCar(EntityPtr car, TrafficLane& lane, Vector2 point) {
    EntityFactory::PlaceCar(*car, &placement_);
    car->Get<AutoDriver>()->InitState(lane, point.x, point.y);
    car->Get<CarController>()->SetForwardSpeed(kEntrySpeed);
    activeCars_.push_back(std::move(car));
}

void TrafficManager::UpdateDrivers() {
    const bool usesFan = DebugSensorFan && sensorBody_;
    // Reads what the fan touched since the last update placed it for the previous driver. This has
    // to come before the next driver is chosen, and before the return below, so that the fan is
    // also moved away when the road is empty.
    if (usesFan) ReadDebugSensor();
    if (activeCars_.empty()) return;

    focusIndex_ = (focusIndex_ + 1) % activeCars_.size();
    focusedDriver_ = activeCars_[focusIndex_]->Get<AutoDriver>();
    // Rays answer at once, so they are cast before the drivers update. The fan needs a physics
    // step to find its contacts, so it is placed afterwards and read in the next update.
    if (!DebugSensorFan) focusedDriver_->CastSensorRays();
    for (const EntityPtr& car : activeCars_) car->Get<AutoDriver>()->Update();
    if (usesFan) focusedDriver_->UpdateSensorCone(*sensorBody_);
}

void TrafficManager::CreateDebugSensor() {
    if (!DebugSensorFan) return;
    sensorBody_ = &PhysicsWorldComponent::Instance->CreateBody(b2_dynamicBody);
    // Box2D stops updating the contacts of sleeping bodies, and the fan depends on them.
    sensorBody_->SetSleepingAllowed(false);
    // The angle of -pi/2 cancels the slice's own pi/2, so the fan points along the body's x axis.
    // With one side it is a triangle: at a half angle of 0.5 it reaches cos 0.5, about 0.88 of the
    // radius, straight ahead.
    ShapeVertexFactory::AttachSolidArc(0, 2 * ConeHalfAngle, 1, ConeRadius, Vector2::Zero,
                                       -MathHelper::kPiOver2, *sensorBody_);
    collision::kSensorFan.ApplyTo(*sensorBody_);
}

void TrafficManager::ReadDebugSensor() {
    if (AutoDriver* driver = std::exchange(focusedDriver_, nullptr)) {
        for (const b2ContactEdge* edge = sensorBody_->GetContactList(); edge; edge = edge->next) {
            // Box2D also lists pairs whose bounding boxes merely overlap, so contacts that do not
            // touch are passed over.
            if (edge->contact->IsTouching()) driver->OnSensorBody(*edge->other);
        }
        driver->ReleaseSensor();
    }
    // With no car to sense for, the fan waits far from everything.
    if (activeCars_.empty()) sensorBody_->SetTransform({kFarAway, kFarAway}, 0);
}

void TrafficManager::Dispose() {
    playState_ = nullptr;
    if (AutoDriver* driver = std::exchange(focusedDriver_, nullptr)) driver->ReleaseSensor();
    // Must run while the lanes exist, since marked cars go back through their lane's pointer; they
    // are then disposed of with its pool.
    ProcessRemovals();
    for (const auto& lane : lanes_) lane->DestroyPool();
    lanes_.clear();
    activeCars_.clear();
}

}  // namespace game
