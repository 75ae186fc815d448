/*
 * Assembles the entities of a level from templates, records and shapes. Each is put together
 * inside Build, which adds the level's path and the object's name to an error. Components go in by
 * dependency: those that others take by reference come first. Names go into a shared registry
 * under rules that differ by kind of object, and bodies carry a pointer back to their entity.
 */
#include "game/entities/entity_factory.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/nodes/sprite_node.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/bodies/box_or_circle_body_component.hpp"
#include "game/entities/bodies/polygon_body_component.hpp"
#include "game/entities/bodies/stop_line_body_component.hpp"
#include "game/entities/traffic/auto_driver.hpp"
#include "game/entities/traffic/traffic_light_view.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/car_emitter.hpp"
#include "game/entities/vehicle/car_view.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/entities/views/entity_view.hpp"
#include "game/entities/views/marker_component.hpp"
#include "game/entities/views/sprite_component.hpp"
#include "game/services/named_entity_registry.hpp"

namespace game::EntityFactory {
namespace {

constexpr float kPickupSize = 43;  // display units
constexpr float kGhostDepth = -100;
constexpr char kGhostName[] = "Ghost";
constexpr int kAnimatedVariant = 1;

template <class Assemble>
EntityPtr Build(std::string_view objectName, Assemble assemble) {
    // The assembling callback runs exactly once, which is what lets CreateCar move its time source
    // out of a captured variable.
    EntityPtr entity = Entity::Create();
    try {
        assemble(*entity);
    } catch (const std::runtime_error& error) {
        // A half-built entity is disposed of before the error goes on, since the caller never
        // receives it.
        entity->Dispose();
        throw std::runtime_error(
            fmt::format("{}: \"{}\": {}", GameManager::Instance->GetLevelPath(), objectName, error.what()));
    }
    return entity;
}

void Register(Entity& entity, const std::string& name) {
    // Needs an entity that a shared pointer already owns, as Build's is.
    NamedEntityRegistry::Instance->Set(entity.shared_from_this(), name);
}

/// An object that the level file gives no name of its own goes by its template's.
void RegisterIfNamed(Entity& entity, const LevelObjectRecord& record) {
    if (record.name != record.templateName) Register(entity, record.name);
}

void MoveTo(TransformComponent& transform, const LevelObjectRecord& record) {
    // Depth is not touched, so the one set when the transform was added remains.
    transform.SetPosition(record.x, record.y);
    transform.SetRotationDegrees(record.rotation);
}

}  // namespace

EntityPtr CreateSpriteEntity(std::string_view image) {
    return Build(image, [&](Entity& entity) { SpriteComponent::Add(entity, image); });
}

EntityPtr CreatePickup(const LevelObjectRecord& record, PickupKind kind) {
    return Build(record.name, [&](Entity& entity) {
        auto& body = BoxOrCircleBodyComponent::Add(entity, record, kPickupSize, kind == PickupKind::Coin);
        auto& view = PickupViewComponent::Add(entity, kind);
        // A plain pointer that owns nothing: it leads from the body back to the entity.
        body.SetUserData(&entity);
        view.SetPosition(record.x, record.y);
        view.SetVisible(record.visible);
        // A hidden pickup has its body switched off as well, not just its picture.
        body.SetEnabled(record.visible);
        RegisterIfNamed(entity, record);
        view.SetLayer(LevelLayer::Pickups);
    });
}

EntityPtr CreateShapeObject(const LevelShape& shape) {
    return Build(shape.name, [&](Entity& entity) {
        auto& body = PolygonBodyComponent::Add(entity, shape);
        body.SetEnabled(true);
        // Shapes with the default name stay out of the registry, except areas, which are
        // registered even under that name.
        if (shape.name != level_format::kDefaultShapeName || shape.type == level_format::kShapeArea) {
            Register(entity, shape.name);
        }
        body.SetUserData(&entity);
    });
}

EntityPtr CreateCar(const ObjectTemplate& definition, const LevelObjectRecord* record, float depth,
                    TimeSource timeSource) {
    return Build(record ? record->name : definition.name, [&](Entity& entity) {
        auto& transform = TransformComponent::Add(entity);
        transform.SetDepth(depth);
        auto& view = CarView::Add(entity, definition);
        auto& emitter = CarEmitter::Add(entity, definition, view);
        auto& vehicle = Vehicle::Add(entity, definition, record, transform);
        // Comes last because it takes the transform, view, vehicle and emitter made above.
        CarController::Add(entity, transform, definition, view, &vehicle, &emitter, std::move(timeSource));
        // Still inside Build, so an error while placing also names the object.
        PlaceCar(entity, record);
    });
}

EntityPtr CreateComputerCar(const ObjectTemplate& definition, const LevelObjectRecord* record) {
    EntityPtr car = CreateCar(definition, record, 0, nullptr);
    // Drives through the controller, so the car has to be complete first.
    AutoDriver::Add(*car, *car->Get<CarController>());
    return car;
}

EntityPtr CreateGhostCar(const ObjectTemplate& definition, std::string_view playerName) {
    return Build(definition.name, [&](Entity& entity) {
        auto& transform = TransformComponent::Add(entity);
        transform.SetDepth(kGhostDepth);
        auto& view = CarView::Add(entity, definition);
        view.SetLabel(playerName);
        view.GetRoot().SetName(kGhostName);
        // A ghost has no vehicle, emitter or time source. It is neither placed nor registered
        // here, unlike a car from CreateCar.
        CarController::Add(entity, transform, definition, view, nullptr, nullptr, nullptr)
            .SetName(kGhostName);
    });
}

void PlaceCar(Entity& car, const LevelObjectRecord* record) {
    // The car must already have its controller; there is no null check.
    CarController& controller = *car.Get<CarController>();
    if (record) {
        MoveTo(controller.GetTransform(), *record);
        RegisterIfNamed(car, *record);
        controller.SetVisible(record->visible);
        controller.SetName(record->name);
        if (record->kind == LevelObjectKind::Trailer) controller.GetView().DetachWheels();
    } else {
        // Without a record the car is parked: inactive and hidden, with its transform and name
        // left as they were.
        controller.SetActive(false);
        controller.SetVisible(false);
    }
    // Last; nothing steps between the body's enabling above and its move here.
    if (Vehicle* vehicle = controller.GetVehicle()) vehicle->Place(record);
}

EntityPtr CreateDecoration(const SpriteTemplate& definition, const LevelObjectRecord* record) {
    return Build(definition.name, [&](Entity& entity) {
        auto& transform = TransformComponent::Add(entity);
        auto& view = EntityView::Add(entity, definition);
        auto& marker = MarkerComponent::Add(entity, transform, view);
        // Without a record the decoration keeps its components' defaults and is not registered.
        if (!record) return;

        MoveTo(transform, *record);
        view.GetNode().SetUniformScale(record->scale);
        view.SetLayer(record->layer);
        // The first object with a name keeps it: a second decoration called the same is built but
        // not registered.
        if (!NamedEntityRegistry::Instance->TryGet(record->name)) Register(entity, record->name);
        if (record->variant == kAnimatedVariant) marker.StartAnimation();
        marker.SetVisible(record->visible);
    });
}

EntityPtr CreateTrafficLight(const LevelShape& shape, StepEvent& clockSource, bool startSequence) {
    return Build(shape.name, [&](Entity& entity) {
        auto& view = TrafficLightView::Add(entity);
        auto& stopLine = StopLineBodyComponent::Add(entity, shape);
        // Takes both the view and the stop line, so they are added first. The light is not put in
        // the name registry here.
        TrafficLightComponent::Add(entity, stopLine, view, shape.type, clockSource, startSequence);
        view.SetLayer(LevelLayer::Pickups);
        stopLine.SetUserData(&entity);
    });
}

}  // namespace game::EntityFactory
