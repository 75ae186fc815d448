#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "game/entities/traffic/auto_driver.hpp"

namespace game {

struct ObjectTemplate;

/// A path that traffic follows, and the cars that wait for their turn on it.
/// Points and interval are the level file's until `TrafficManager::AddLane` converts them.
class TrafficLane : public DrivePath {
public:
    std::string laneName;
    std::string category;
    /// One for each point: the way on from it, as a unit vector and in radians.
    std::vector<Vector2> directions;
    std::vector<float> angles;
    /// Milliseconds between two cars, and since the last was due.
    int interval = 0;
    float timer = 0;
    /// Only an active lane sends new cars.
    bool active = true;

    /// Makes all the cars that the lane will ever have, so that none is made during play.
    void FillPool(std::span<const ObjectTemplate* const> templates);
    void DestroyPool();
    bool HasCars() const { return !pool_.empty(); }
    std::size_t GetCapacity() const { return capacity_; }
    /// The car that has waited longest; there must be one.
    EntityPtr TakeCar();
    /// Takes the car out of play.
    void ReturnCar(EntityPtr car);

private:
    /// A vector, because a deque allocates as its ends move on.
    std::vector<EntityPtr> pool_;
    std::size_t capacity_ = 0;
};

}  // namespace game
