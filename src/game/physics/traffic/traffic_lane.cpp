/*
 * Keeps a lane's waiting cars as a queue: taken from the front, returned to the back.
 */
#include "game/physics/traffic/traffic_lane.hpp"

#include <algorithm>
#include <utility>

#include "base/random_source.hpp"
#include "engine/core/debug_assert.hpp"
#include "game/entities/entity_factory.hpp"

namespace game {
namespace {

constexpr std::size_t kMaxKinds = 8;
constexpr std::size_t kCarsPerKind = 2;

}  // namespace

void TrafficLane::FillPool(std::span<const ObjectTemplate* const> templates) {
    // Three templates give 6 cars, and ten give 16. Each car is a random pick, so a kind may come
    // up more or less often than twice. Without templates the capacity is 0 and nothing is picked.
    capacity_ = kCarsPerKind * std::min(templates.size(), kMaxKinds);
    pool_.reserve(capacity_);
    while (pool_.size() < capacity_)
        pool_.push_back(EntityFactory::CreateComputerCar(*RandomSource::Shared().Pick(templates)));
}

void TrafficLane::DestroyPool() {
    for (const EntityPtr& car : std::exchange(pool_, {})) car->Dispose();
}

EntityPtr TrafficLane::TakeCar() {
    EntityPtr car = pool_.at(0);
    pool_.erase(pool_.begin());
    return car;
}

void TrafficLane::ReturnCar(EntityPtr car) {
    DebugAssert(pool_.size() < capacity_, "A lane got back more cars than it gave");
    EntityFactory::PlaceCar(*car, nullptr);
    pool_.push_back(std::move(car));
}

}  // namespace game
