/*
 * Keeps services in a vector of entries and disposes them in a way that allows a service to change
 * the registry from within its own `Dispose`. Both `Remove` and `DisposeAll` go through
 * `DisposeOnce`, whose flag stops repeats.
 */
#include "engine/core/service_registry.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "base/frame_disposal.hpp"
#include "engine/core/disposable_tracker.hpp"
#include "engine/core/engine_exceptions.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/type_name.hpp"

namespace engine {

std::shared_ptr<ServiceRegistry> ServiceRegistry::Create() {
    std::shared_ptr<ServiceRegistry> registry(new ServiceRegistry);
    if (EngineServices::DisposableTracker) EngineServices::DisposableTracker->Add(registry);
    return registry;
}

void ServiceRegistry::Register(std::type_index type, std::shared_ptr<IService> service) {
    if (TryGet(type))
        throw ServiceRegistryException("A service is already registered as " + GetTypeName(type));
    entries_.push_back({type, std::move(service)});
}

IService* ServiceRegistry::TryGet(std::type_index type) const {
    const auto found = std::ranges::find(entries_, type, &Entry::type);
    return found == entries_.end() ? nullptr : found->service.get();
}

void ServiceRegistry::Remove(std::type_index type) {
    const auto found = std::ranges::find(entries_, type, &Entry::type);
    if (found == entries_.end()) return;
    DisposeOnce(*found);
    // The service may have changed the list while disposing, so `found` is no longer used.
    // Checking the flag spares a new service registered under the same type in the meantime.
    std::erase_if(entries_, [type](const Entry& entry) { return entry.type == type && entry.disposed; });
}

void ServiceRegistry::DisposeAll() {
    // Searched afresh each time: a service may add, remove or dispose others as it goes. They all stay
    // registered meanwhile, so that it still finds them.
    const auto findNext = [this] { return std::ranges::find(entries_, false, &Entry::disposed); };
    for (auto next = findNext(); next != entries_.end(); next = findNext()) DisposeOnce(*next);
    entries_.clear();
}

void ServiceRegistry::Dispose() {
    if (EngineServices::DisposableTracker) EngineServices::DisposableTracker->Remove(*this);
    // A second call finds no entries left to dispose.
    DisposeAll();
}

std::string ServiceRegistry::ToString() const {
    return fmt::format("{} services", entries_.size());
}

void ServiceRegistry::DisposeOnce(Entry& entry) {
    // Flagged before the call, so a service that removes itself while disposing is not disposed
    // again.
    if (std::exchange(entry.disposed, true)) return;
    // Deferred first because `Dispose` may erase the entry, and with it the registry's share of
    // the service.
    FrameDisposal::Defer(entry.service);
    entry.service->Dispose();
}

}  // namespace engine
