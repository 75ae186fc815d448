#pragma once

#include <memory>
#include <vector>

#include "engine/prelude.hpp"
#include "framework/game/game_component.hpp"

namespace engine {

class ServiceRegistry;

/// Owns the live `ServiceRegistry` objects, so that the end of a level or of the game can release them all.
class DisposableTracker : public GameComponent {
public:
    explicit DisposableTracker(Game& game);

    void Add(std::shared_ptr<ServiceRegistry> registry);
    /// The registry lives on until the end of the frame.
    void Remove(const ServiceRegistry& registry);

    /// Disposes the services of every registry, oldest first, and lets go of the registries.
    void DisposeAll();

    int GetCount() const { return static_cast<int>(registries_.size()); }

    void Dispose() override;

private:
    std::vector<std::shared_ptr<ServiceRegistry>> registries_;
};

}  // namespace engine
