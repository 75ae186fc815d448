/*
 * Runs a scene's load and activation hooks and keeps its loaded and active flags in step.
 */
#include "engine/scene/scene.hpp"

#include <utility>

#include "engine/core/engine_services.hpp"

namespace engine {

Scene::Scene(std::string key) : key_(std::move(key)), manager_(EngineServices::SceneManager) {}

bool Scene::EnsureLoaded() {
    if (!loaded_) loaded_ = LoadContent();
    return loaded_;
}

void Scene::Unload() {
    if (loaded_) UnloadContent();
    loaded_ = false;
}

// The hook runs first, so a throw there skips both the flag and the event.
void Scene::Activate() {
    OnActivated();
    active_ = true;
    Activated.Raise(*this);
}

void Scene::Deactivate() {
    active_ = false;
    OnDeactivated();
}

}  // namespace engine
