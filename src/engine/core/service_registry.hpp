#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/prelude.hpp"

namespace engine {

/// What a `ServiceRegistry` holds.
class IService {
public:
    virtual ~IService() = default;

    /// Called once when the registry lets go of the service, which must stop acting here. The object itself
    /// lives until the end of the frame.
    virtual void Dispose() = 0;
};

/// Holds at most one service per type, in the order they were added. The game's entities are such registries,
/// and their components the services.
///
/// Registries are made with `Create` and belong to the `DisposableTracker` until they are disposed; to refer
/// to one that may go away, keep its `weak_from_this()`.
class ServiceRegistry : public std::enable_shared_from_this<ServiceRegistry> {
public:
    /// A new, empty registry, tracked by the engine's `DisposableTracker`.
    static std::shared_ptr<ServiceRegistry> Create();

    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    /// Registers the service under its run-time type, or under `Key` when that is given.
    /// Throws `ServiceRegistryException` when the type is taken.
    template <class Key = void, std::derived_from<IService> T>
    T& Register(std::shared_ptr<T> service) {
        static_assert(std::is_void_v<Key> || std::derived_from<T, Key>, "the service is not of that type");
        T& added = *service;
        Register(std::is_void_v<Key> ? typeid(added) : typeid(Key), std::move(service));
        return added;
    }
    void Register(std::type_index type, std::shared_ptr<IService> service);

    /// Makes a service and registers it.
    template <std::derived_from<IService> T, class... Args>
    T& Emplace(Args&&... arguments) {
        return Register(std::make_shared<T>(std::forward<Args>(arguments)...));
    }

    /// The service registered under exactly that type, or null.
    IService* TryGet(std::type_index type) const;
    template <class T>
    T* Get() const {
        return dynamic_cast<T*>(TryGet(typeid(T)));
    }

    /// Disposes the service of that type, if there is one, and lets go of it.
    void Remove(std::type_index type);
    template <class T>
    void Remove() {
        Remove(typeid(T));
    }

    /// Disposes every service in the order added, then lets go of them all.
    void DisposeAll();

    /// Leaves the tracker and disposes every service. Doing so twice is harmless.
    void Dispose();

    int GetCount() const { return static_cast<int>(entries_.size()); }
    std::string ToString() const;

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<IService> service;
        bool disposed = false;
    };

    ServiceRegistry() = default;

    static void DisposeOnce(Entry& entry);

    std::vector<Entry> entries_;
};

}  // namespace engine
