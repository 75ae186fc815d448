#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/level/level_records.hpp"
#include "game/entities/entity.hpp"

namespace engine {
class ITriggerAction;
class SwitchCondition;
class Trigger;
}  // namespace engine

namespace game {

class LevelPlayState;
struct RaceStart;

/// The rules of the loaded level as triggers that act on a run. They stay registered for as long as this
/// lives.
class LevelObjectives {
public:
    explicit LevelObjectives(LevelPlayState& run) : run_(run) {}
    LevelObjectives(const LevelObjectives&) = delete;
    LevelObjectives& operator=(const LevelObjectives&) = delete;
    ~LevelObjectives();

    /// Conditions and actions of unknown kinds are logged and left out.
    void RegisterObjectives();
    /// A race level offers two cars to start in. This keeps one spot, for the race's car, and clears the
    /// other.
    void ChooseStartSpot(const RaceStart& race);
    /// Throws `std::runtime_error` unless the level has a start trigger that gives the player a car.
    void FireStartTrigger();
    void Evaluate();

    /// 0 is along +x, 1 along +y, and so on.
    static int GetHeadingQuadrant(float radians);
    /// Whether the stored preference of the key is that text.
    static bool PrefsEqual(std::string_view key, std::string_view text);
    bool HeadingQuadrantTest(std::string_view quadrant) const;
    /// Whether the whole car, or its whole trailer, is inside. A trailer that stands there counts as parked.
    bool IsInArea(std::string_view name, bool useLinked);

    static void SetEntityVisible(Entity& entity, bool visible);
    static void SetNamedEntityVisible(std::string_view name, bool visible);
    static void SetMatchingEntitiesVisible(std::string_view prefix, bool visible);

private:
    struct StartCar {
        std::string name;
        std::shared_ptr<ITriggerAction> selection;
    };

    void AddObjectiveCondition(const TriggerEntry& entry, Trigger& trigger);
    void AddObjectiveAction(const TriggerEntry& entry, Trigger& trigger);
    void Execute(ActionKind kind, const std::string& first, const std::string& second);

    LevelPlayState& run_;
    /// The last trigger with a start condition, that condition, and the cars that the trigger selects.
    Trigger* designatedObjective_ = nullptr;
    std::shared_ptr<SwitchCondition> startCondition_;
    std::vector<StartCar> startCars_;
};

}  // namespace game
