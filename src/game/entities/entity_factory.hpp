#pragma once

#include <string_view>

#include "game/core/level/level_records.hpp"
#include "game/core/level/object_template.hpp"
#include "game/entities/entity.hpp"
#include "game/entities/traffic/traffic_light_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/entities/views/pickup_view_component.hpp"

/// Turns a level's records and the templates they name into entities, in the level's layers and the game's
/// physics world. Templates must outlive the entities; records and shapes are copied from.
///
/// Where a record, shape or template is unusable, nothing is left behind and a `std::runtime_error` names the
/// level's file and the object.
namespace game::EntityFactory {

/// The level's background, from a content name without extension.
EntityPtr CreateSpriteEntity(std::string_view image);

EntityPtr CreatePickup(const LevelObjectRecord& record, PickupKind kind);

/// A wall or an area, enabled.
EntityPtr CreateShapeObject(const LevelShape& shape);

/// Without a record the car is out of play until it is placed.
EntityPtr CreateCar(const ObjectTemplate& definition, const LevelObjectRecord* record, float depth,
                    TimeSource timeSource);
/// A car with an `AutoDriver`.
EntityPtr CreateComputerCar(const ObjectTemplate& definition, const LevelObjectRecord* record = nullptr);
/// A labelled car without a body, drawn beneath all others. Move it by its transform.
EntityPtr CreateGhostCar(const ObjectTemplate& definition, std::string_view playerName);
/// Puts a car on the record's spot; null takes it out of play, inactive and hidden.
void PlaceCar(Entity& car, const LevelObjectRecord* record);

EntityPtr CreateDecoration(const SpriteTemplate& definition, const LevelObjectRecord* record);

/// A road light runs on `clockSource`; with `startSequence` it is a race's start light instead.
EntityPtr CreateTrafficLight(const LevelShape& shape, StepEvent& clockSource, bool startSequence);

}  // namespace game::EntityFactory
