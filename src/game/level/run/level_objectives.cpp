/*
 * Builds the triggers of the loaded level from its data and carries out what they order, from
 * selecting a car to ending the run. `RegisterObjectives` has to come first, since it finds the
 * start trigger and the cars that this trigger selects. A race then calls `ChooseStartSpot`, which
 * takes one of the two cars out, before `FireStartTrigger` sets the run going. After that,
 * `Evaluate` tests all triggers, whose conditions and actions work on the shared play state.
 */
#include "game/level/run/level_objectives.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <fmt/format.h>

#include "base/log.hpp"
#include "base/parse.hpp"
#include "base/random_source.hpp"
#include "base/strings.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/triggers/keyed_registry.hpp"
#include "framework/math/math_helper.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/prefs_store.hpp"
#include "game/entities/bodies/box_or_circle_body_component.hpp"
#include "game/entities/bodies/polygon_body_component.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/entities/views/marker_component.hpp"
#include "game/entities/views/pickup_view_component.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/services/named_entity_registry.hpp"

namespace game {
namespace {

/// Areas are tested last: that is the dearest test, and the one for trailers has effects.
constexpr int kAreaPriority = 10;
constexpr float kSecondSpotDepth = 0.01f;

[[noreturn]] void ThrowBrokenLevel(std::string_view problem) {
    throw std::runtime_error(fmt::format("{}: {}", GameManager::Instance->GetLevelPath(), problem));
}

// Ignores the case of the entry's type. An unknown type is logged and yields nothing, and the
// callers then leave that entry out while the rest of the trigger stands.
template <class Kind, std::size_t N>
std::optional<Kind> ParseKind(const std::array<std::string_view, N>& names, const TriggerEntry& entry) {
    const auto kind = level_format::FromName<Kind>(names, ToLower(entry.type));
    if (!kind) LogWarning("{}: triggers know no \"{}\"", GameManager::Instance->GetLevelPath(), entry.type);
    return kind;
}

std::shared_ptr<ITriggerAction> MakeAction(std::function<void()> step) {
    return std::make_shared<DelegateAction<>>(std::move(step));
}

// Tests just the corners of the polygon fixtures, turned from body to world coordinates. One
// corner outside is enough to fail, other shapes are passed over, and a body without polygons
// counts as inside.
bool LiesInside(const b2Body& body, const PolygonBodyComponent& area) {
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->GetType() != b2Shape::e_polygon) continue;
        const auto& polygon = static_cast<const b2PolygonShape&>(*fixture->GetShape());
        for (int i = 0; i < polygon.m_count; ++i) {
            if (!area.Contains(FromB2(body.GetWorldPoint(polygon.m_vertices[i])))) return false;
        }
    }
    return true;
}

void DestroyNamedEntity(const std::string& name) {
    if (const EntityPtr entity = NamedEntityRegistry::Instance->TryGet(name)) entity->Dispose();
    // The name is taken out even if no entity was found, which leaves it free for a replacement
    // car.
    NamedEntityRegistry::Instance->Remove(name);
}

}  // namespace

LevelObjectives::~LevelObjectives() {
    // The registry is shared and outlives this object, while its triggers hold closures that
    // capture `this`. The registry itself may be gone already at shutdown.
    if (EngineServices::KeyedRegistry) EngineServices::KeyedRegistry->Clear();
}

void LevelObjectives::RegisterObjectives() {
    for (const LevelTrigger& record : GameManager::Instance->GetLevelData().triggers) {
        Trigger& trigger = EngineServices::KeyedRegistry->Register(record.name, record.enabled);
        // Conditions have to be read before actions: the start condition marks this trigger as the
        // start trigger, and `AddObjectiveAction` relies on that mark to collect the start cars.
        for (const TriggerEntry& entry : record.conditions) AddObjectiveCondition(entry, trigger);
        // Each trigger gets this step ahead of the level's own actions, and `CheckHalted` behind
        // them.
        trigger.AddAction(MakeAction([this] { run_.ConfirmParked(); }));
        for (const TriggerEntry& entry : record.actions) AddObjectiveAction(entry, trigger);
        trigger.AddAction(MakeAction([this] { run_.CheckHalted(); }));
    }
}

void LevelObjectives::AddObjectiveCondition(const TriggerEntry& entry, Trigger& trigger) {
    const auto kind = ParseKind<ConditionKind>(level_format::kConditionNames, entry);
    if (!kind) return;
    const auto add = [&trigger](std::function<bool()> test,
                                int priority = ITriggerCondition::kDefaultPriority) {
        trigger.AddCondition(std::make_shared<DelegateCondition>(std::move(test), priority));
    };
    switch (*kind) {
        case ConditionKind::Start:
            designatedObjective_ = &trigger;
            startCondition_ = std::make_shared<SwitchCondition>();
            // If a level has several start triggers, the last one counts, so cars collected for an
            // earlier one are dropped.
            startCars_.clear();
            trigger.AddCondition(startCondition_);
            // The switch stays on once `FireStartTrigger` has set it, so a repeatable trigger
            // could start the run again.
            return trigger.SetRepeatable(false);
        case ConditionKind::PrefEquals:
            // The entry is captured by value, so the test does not depend on how long the level
            // record lives.
            return add([entry] { return PrefsEqual(entry.argument1, entry.argument2); });
        case ConditionKind::PrefNotEquals:
            return add([entry] { return !PrefsEqual(entry.argument1, entry.argument2); });
        case ConditionKind::CarInArea:
            // Only the name is kept, and the area is looked up at each test, so an area that is
            // missing just leaves the condition unmet.
            return add([this, area = entry.argument1] { return IsInArea(area, false); }, kAreaPriority);
        case ConditionKind::TrailerInArea:
            return add([this, area = entry.argument1] { return IsInArea(area, true); }, kAreaPriority);
        case ConditionKind::CarStopped:
            return add([this] {
                return run_.GetCurrentCar() && run_.GetCurrentCar()->GetDriveState() == DriveState::Standing;
            });
        case ConditionKind::Heading:
            return add([this, quadrant = entry.argument1] { return HeadingQuadrantTest(quadrant); });
    }
}

void LevelObjectives::AddObjectiveAction(const TriggerEntry& entry, Trigger& trigger) {
    const auto kind = ParseKind<ActionKind>(level_format::kActionNames, entry);
    if (!kind) return;
    const auto action =
        MakeAction([this, kind = *kind, entry] { Execute(kind, entry.argument1, entry.argument2); });
    trigger.AddAction(action);
    // One finish action makes the whole trigger fire once, including its other actions.
    if (kind == ActionKind::Finish) trigger.SetRepeatable(false);
    // The action object is kept along with the car's name, because `ChooseStartSpot` must hand the
    // same object back to remove it.
    if (kind == ActionKind::SelectCar && &trigger == designatedObjective_)
        startCars_.push_back({entry.argument1, action});
}

void LevelObjectives::Execute(ActionKind kind, const std::string& first, const std::string& second) {
    // Looked up when the action fires, since an earlier action may have selected or replaced the
    // car. It can be null.
    CarController* car = run_.GetCurrentCar();
    switch (kind) {
        case ActionKind::Finish:
            // The first end of a run counts, also when two triggers fire in one step.
            if (run_.GetState() != RunState::Running) return;
            run_.SetState(RunState::Finished);
            if (car) car->SetControlled(false);
            return;
        case ActionKind::Fail:
            // As with finishing, a run that has already ended cannot be failed afterwards.
            if (run_.GetState() == RunState::Running) run_.Fail();
            return;
        case ActionKind::SelectCar: return run_.SelectCar(first);
        case ActionKind::ReplaceCar: return run_.ReplaceCar(first);
        case ActionKind::SetPref: return PrefsStore::Set(first, second);
        case ActionKind::IncrementPref: return PrefsStore::Increment(first);
        case ActionKind::DecrementPref: return PrefsStore::Decrement(first);
        case ActionKind::Show: return SetNamedEntityVisible(first, true);
        case ActionKind::Hide: return SetNamedEntityVisible(first, false);
        case ActionKind::ShowMatching: return SetMatchingEntitiesVisible(first, true);
        case ActionKind::HideMatching: return SetMatchingEntitiesVisible(first, false);
        case ActionKind::AdvanceStage: return run_.AdvanceStage();
        case ActionKind::SaveCheckpoint: return run_.SaveCheckpoint();
        case ActionKind::DisableObject: return run_.SetObjectEnabled(first, false);
        case ActionKind::EnableObject: return run_.SetObjectEnabled(first, true);
        case ActionKind::AttachTrailer:
        case ActionKind::HitchTrailer:
            if (car) car->AttachTrailer(first);
            // The pedal is refreshed even if there was no car to attach the trailer to.
            if (DriveInput* input = run_.GetInput()) input->RefreshPedal();
            return;
        case ActionKind::DetachTrailer:
            if (car) car->DetachTrailer();
            return;
    }
}

void LevelObjectives::ChooseStartSpot(const RaceStart& race) {
    if (startCars_.size() != 2) ThrowBrokenLevel("a race needs exactly two cars to start in");
    // These are copies, so putting another car on a spot below leaves the loaded level data as it
    // was.
    std::array<LevelObjectRecord, 2> spots;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const LevelObjectRecord* record =
            GameManager::Instance->GetLevelData().FindPlacement(startCars_[i].name);
        if (!record) ThrowBrokenLevel(fmt::format("there is no car \"{}\" to start in", startCars_[i].name));
        spots[i] = *record;
    }
    const auto distanceTo = [&](const LevelObjectRecord& spot) {
        return Vector2::Distance(*race.opponentStart, {spot.x, spot.y});
    };
    // Takes the spot farther from where the opponent started. With distances of 2 and 9 the second
    // is chosen, and a tie also gives the second. Without a recorded start, chance decides.
    const int chosen = race.opponentStart ? (distanceTo(spots[1]) < distanceTo(spots[0]) ? 0 : 1)
                                          : RandomSource::Shared().Next(2);

    // `1 - chosen` is the other spot. Its car goes, and so does the action that would select it,
    // which leaves the start trigger with the chosen car alone.
    designatedObjective_->RemoveAction(startCars_[1 - chosen].selection);
    DestroyNamedEntity(spots[1 - chosen].name);
    LevelObjectRecord& spot = spots[chosen];
    // The car placed there is already the one wanted, so it stays.
    if (spot.templateName == race.carName) return;
    // The old car has to go before the new one is made, since both carry the spot's name. Keeping
    // that name lets the remaining select action find the new car.
    DestroyNamedEntity(spot.name);
    spot.templateName = race.carName;
    run_.CreateCar(spot, kSecondSpotDepth * static_cast<float>(chosen));
}

void LevelObjectives::FireStartTrigger() {
    if (!startCondition_) ThrowBrokenLevel("there is no start trigger");
    startCondition_->SetMet(true);
    // Evaluating at once makes the start actions run before the check below, which depends on the
    // car they select. Other triggers whose conditions are met can fire in the same pass.
    Evaluate();
    if (!run_.GetCurrentCar()) ThrowBrokenLevel("the start trigger selects no car");
}

void LevelObjectives::Evaluate() {
    EngineServices::KeyedRegistry->EvaluateAll();
}

bool LevelObjectives::PrefsEqual(std::string_view key, std::string_view text) {
    return PrefsStore::ValueEquals(key, text);
}

int LevelObjectives::GetHeadingQuadrant(float radians) {
    // `fmod` keeps the sign of its input, so a negative heading is moved up by a full turn: -90
    // degrees becomes 270, which is quadrant 3.
    float angle = std::fmod(radians, MathHelper::kTwoPi);
    if (angle < 0) angle += MathHelper::kTwoPi;
    // A heading exactly between two quadrants belongs to the later one, with 0 as the last.
    if (angle <= MathHelper::kPiOver4) return 0;
    // Adding 45 degrees centres each quadrant on its axis: 90 gives 135 / 90, so 1. For 350 the
    // result is 395 / 90, so 4, which the remainder brings back to 0.
    return static_cast<int>((angle + MathHelper::kPiOver4) / MathHelper::kPiOver2) % 4;
}

bool LevelObjectives::HeadingQuadrantTest(std::string_view quadrant) const {
    const CarController* car = run_.GetCurrentCar();
    return car && GetHeadingQuadrant(car->GetHeading()) == ParseInteger(quadrant);
}

// With `useLinked` the trailer is tested in place of the car, and a car without a trailer fails. A
// disabled area contains nothing.
bool LevelObjectives::IsInArea(std::string_view name, bool useLinked) {
    const EntityPtr entity = NamedEntityRegistry::Instance->TryGet(name);
    const auto* area = entity ? entity->Get<PolygonBodyComponent>() : nullptr;
    CarController* car = run_.GetCurrentCar();
    if (!area || !area->IsEnabled() || !car) return false;
    CarController* tested = useLinked ? car->GetTrailerController() : car;
    if (!tested || !LiesInside(tested->GetVehicle()->GetBody(), *area)) return false;

    // These effects belong to the test itself, so they come with each call that finds the trailer
    // inside while the car stands, whether or not the trigger goes on to fire.
    if (useLinked && car->GetDriveState() == DriveState::Standing) {
        // A reference, so that the achievement is reported with the count already raised.
        int& parked = GameManager::Instance->GetPlayerStats().trailersParked;
        PlayerStats::Add(parked);
        ProfileRoot::Achievements().Report(AchievementKind::TrailersParked, parked);
        run_.CarParked.Raise(*tested);
    }
    return true;
}

void LevelObjectives::SetEntityVisible(Entity& entity, bool visible) {
    // The first component found decides, and an entity with none of the three is left alone.
    if (auto* marker = entity.Get<MarkerComponent>()) {
        marker->SetVisible(visible);
    } else if (auto* car = entity.Get<CarController>()) {
        car->SetVisible(visible);
    } else if (auto* pickup = entity.Get<PickupViewComponent>()) {
        pickup->SetVisible(visible);
        // A hidden pickup also loses its body, otherwise the car could still collect it.
        if (auto* body = entity.Get<BoxOrCircleBodyComponent>()) body->SetEnabled(visible);
    }
}

void LevelObjectives::SetNamedEntityVisible(std::string_view name, bool visible) {
    // A name that is not registered is passed over without a warning.
    if (const EntityPtr entity = NamedEntityRegistry::Instance->TryGet(name))
        SetEntityVisible(*entity, visible);
}

void LevelObjectives::SetMatchingEntitiesVisible(std::string_view prefix, bool visible) {
    for (const EntityPtr& entity : NamedEntityRegistry::Instance->FindMatching(prefix))
        SetEntityVisible(*entity, visible);
}

}  // namespace game
