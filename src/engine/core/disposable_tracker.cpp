/*
 * Keeps shared ownership of the service registries and, on letting one go, hands it to
 * `FrameDisposal`.
 */
#include "engine/core/disposable_tracker.hpp"

#include <algorithm>
#include <utility>

#include "base/frame_disposal.hpp"
#include "engine/core/service_registry.hpp"

namespace engine {

DisposableTracker::DisposableTracker(Game& game) : GameComponent(game) {
    SetEnabled(false);
}

void DisposableTracker::Add(std::shared_ptr<ServiceRegistry> registry) {
    registries_.push_back(std::move(registry));
}

void DisposableTracker::Remove(const ServiceRegistry& registry) {
    // Compares addresses, so only the very same object is found; one that is not listed is
    // ignored.
    const auto found = std::ranges::find(registries_, &registry, &std::shared_ptr<ServiceRegistry>::get);
    if (found == registries_.end()) return;
    FrameDisposal::Defer(std::move(*found));
    registries_.erase(found);
}

void DisposableTracker::DisposeAll() {
    // Releasing one registry may dispose, or even make, another.
    while (!registries_.empty()) {
        // The member is emptied before the loop starts, so a registry added or removed while
        // another is being disposed cannot invalidate the iteration.
        for (const std::shared_ptr<ServiceRegistry>& registry : std::exchange(registries_, {})) {
            FrameDisposal::Defer(registry);
            registry->DisposeAll();
        }
    }
}

void DisposableTracker::Dispose() {
    DisposeAll();
}

}  // namespace engine
