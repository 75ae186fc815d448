// How a run turns the loaded level into entities. A retry uses the same data again, so nothing here changes
// it.

#include <algorithm>

#include "base/calendar.hpp"
#include "base/content_names.hpp"
#include "base/log.hpp"
#include "engine/scene/nodes/sprite_node.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/entities/entity_factory.hpp"
#include "game/entities/views/level_nodes.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/traffic/traffic_manager.hpp"

namespace game {
namespace {

/// Each placed car is drawn a little above the one before.
constexpr float kCarDepthStep = 0.01f;

LevelData& Level() {
    return GameManager::Instance->GetLevelData();
}

// Only logs, so one bad record costs the level that object and the rest still spawns.
void ReportMissingTemplate(const LevelObjectRecord& record) {
    LogWarning("{}: there is no template \"{}\"", GameManager::Instance->GetLevelPath(), record.templateName);
}

}  // namespace

// Needs the level camera, on which the layer set is built, and the traffic manager, which takes
// the lanes. Start makes both beforehand.
void LevelPlayState::SpawnLevelObjects() {
    LogInfo("Spawning level {}", GameManager::Instance->GetCurrentLevel());
    const Stopwatch stopwatch;
    Level().SetLayerSet(std::make_unique<LayerSet>(*levelCamera_));
    EntityFactory::CreateSpriteEntity(Level().assetPath);
    SpawnPlacements();
    LevelNodes::GetLayers().Commit();
    SpawnShapes();
    SpawnLanes();
    if (Level().overlayEnabled) SpawnLampGlows();
    LogInfo("Spawned in {:.1f} ms", stopwatch.GetElapsed().GetTotalMilliseconds());
}

void LevelPlayState::SpawnPlacements() {
    GameManager& manager = *GameManager::Instance;
    float carDepth = 0;
    for (const LevelObjectRecord& record : Level().placements) {
        switch (record.kind) {
            case LevelObjectKind::Decoration:
                if (const SpriteTemplate* definition =
                        manager.GetSecondaryTemplates().TryGet(record.templateName)) {
                    EntityFactory::CreateDecoration(*definition, &record);
                } else {
                    ReportMissingTemplate(record);
                }
                break;
            case LevelObjectKind::Car:
            case LevelObjectKind::Trailer:
                // The third car or trailer gets a depth of about 0.03. A record whose template is
                // missing uses up a step too.
                carDepth += kCarDepthStep;
                // Looked up here first because CreateCar throws for an unknown template, which
                // would end the whole start instead of leaving out one car.
                if (manager.GetObjectTemplates().TryGet(record.templateName)) {
                    CreateCar(record, carDepth);
                } else {
                    ReportMissingTemplate(record);
                }
                break;
            case LevelObjectKind::Pickup:
                if (const PickupKind kind = PickupViewComponent::KindFromName(record.templateName);
                    kind != PickupKind::None) {
                    // Kept in the order of the level's placements, with lives and compasses among
                    // the coins, so the size of this list can exceed the pickup total.
                    spawnedB_.push_back(EntityFactory::CreatePickup(record, kind));
                } else {
                    ReportMissingTemplate(record);
                }
                break;
            // Skipped without a warning, unlike a known kind with a missing template.
            case LevelObjectKind::Unknown: break;
        }
    }
}

void LevelPlayState::SpawnShapes() {
    for (const LevelShape& shape : Level().shapes) {
        if (shape.type == level_format::kShapeSolid || shape.type == level_format::kShapeArea) {
            EntityFactory::CreateShapeObject(shape);
        } else if (shape.type == level_format::kShapeLightGreen ||
                   shape.type == level_format::kShapeLightRed) {
            // Lights get the Stepped event itself, so they can follow the run's steps, and the
            // flag that tells a race from an ordinary run. Shapes of other types are passed over
            // silently.
            spawnedA_.push_back(EntityFactory::CreateTrafficLight(shape, Stepped, hasTargetSpec_));
        }
    }
}

void LevelPlayState::SpawnLanes() {
    for (const LevelArea& area : Level().areas) {
        // The lane takes its path from the shape of its name. With no match there would be no
        // points to read, and with two the choice would be arbitrary, so either case is logged and
        // the lane left out.
        if (std::ranges::count(Level().shapes, area.shapeName, &LevelShape::name) != 1) {
            LogWarning("{}: the lane \"{}\" needs exactly one shape of its name",
                       GameManager::Instance->GetLevelPath(), area.shapeName);
            continue;
        }
        TrafficLane lane;
        lane.laneName = area.shapeName;
        lane.category = area.text;
        lane.interval = area.value;
        // The count above guarantees that the shape exists, so the result is used without a null
        // check.
        lane.points = Level().FindShape(area.shapeName)->points;
        traffic_->AddLane(std::move(lane));
    }
}

void LevelPlayState::SpawnLampGlows() {
    // A glow is a bare sprite node placed at the lamp's position, not an entity, so it cannot be
    // found by name or switched by a trigger.
    for (const LevelObjectRecord* lamp : Level().overlayPlacements) {
        const std::shared_ptr<SpriteNode> glow = LevelNodes::CreateGlow("lamp_glow"_region);
        glow->SetPosition(lamp->x, lamp->y);
        LevelNodes::GetLayers().AddWithOrder(glow, LevelLayer::Cars, false);
    }
}

}  // namespace game
