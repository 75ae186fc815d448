#pragma once

#include <unordered_set>

#include "base/lifetime.hpp"
#include "game/entities/entity.hpp"

class b2Contact;

namespace game {

class CarController;
class LevelPlayState;
class TrafficLightComponent;

/// Turns the contacts of the present physics world into the events of a run, while that is running.
class ContactRules {
public:
    explicit ContactRules(LevelPlayState& run);

    /// Whether the car crosses the stop line from the side that the light faces.
    static bool AlignmentTest(const CarController& car, const TrafficLightComponent& light);
    /// Once a step: forgets the stop line that the car has left, so that the next one counts.
    void CheckTargetArea();

private:
    void OnBeginContact(b2Contact& contact);
    void OnTouched(CarController& car, Entity& other);
    void OnTargetTouched(const CarController& car, const TrafficLightComponent& light);
    void OnObjectTouched(const CarController& car, Entity& pickup);
    void OnZoneTouched(const CarController& car);
    void OnEndContact(b2Contact& contact);
    void OnPostSolve(b2Contact& contact);
    void OnCarsCollided(CarController& a, CarController& b);

    LevelPlayState& run_;
    /// The light whose line the car is on. Lights last as long as the run.
    const TrafficLightComponent* activeTarget_ = nullptr;
    /// The touches of two cars that have already counted, until they part: pushing on costs nothing more.
    std::unordered_set<const b2Contact*> countedCarContacts_;
    Lifetime lifetime_;
};

}  // namespace game
