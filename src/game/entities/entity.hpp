#pragma once

#include <memory>
#include <utility>

#include "engine/core/service_registry.hpp"
#include "game/prelude.hpp"

namespace game {

/// An object of a level: a container of at most one component per type. `Entity::Create()` makes one,
/// `Get<T>()` finds a component and `Dispose()` destroys it. The engine's `DisposableTracker` owns it.
using Entity = ServiceRegistry;
using EntityPtr = std::shared_ptr<Entity>;

/// Tells the classes of component apart: every instance of a class holds the same key. Two pairs share one,
/// the polygon body with the stop-line body and the marker with the car controller. The entity itself keys
/// its components by type and never reads it.
struct ComponentKey {
    const char* name;
};

/// The base of all components. A disposed component stops acting at once and is freed at the end of the
/// frame.
///
/// Components of one entity refer to each other directly, so one that others were built on must not be
/// removed or replaced while they remain.
class EntityComponent : public IService {
public:
    EntityComponent(const EntityComponent&) = delete;
    EntityComponent& operator=(const EntityComponent&) = delete;

    /// The entity this was added to; null once that is gone.
    EntityPtr GetEntity() const { return entity_.lock(); }

    const ComponentKey& GetComponentKey() const { return key_; }

protected:
    explicit EntityComponent(const ComponentKey& key) : key_(key) {}

    /// What every component's `Add` does: builds the component, then lets it replace an earlier one of its
    /// class or of a class that shares its place.
    template <class T, class... SharingItsPlace, class... Arguments>
    static T& AddTo(Entity& entity, Arguments&&... arguments) {
        auto component = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        component->entity_ = entity.weak_from_this();
        entity.Remove<T>();
        (entity.Remove<SharingItsPlace>(), ...);
        return entity.Register(std::move(component));
    }

private:
    const ComponentKey& key_;
    std::weak_ptr<Entity> entity_;
};

}  // namespace game
