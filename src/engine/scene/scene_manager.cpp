#include "engine/scene/scene_manager.hpp"

#include <utility>

#include "base/frame_disposal.hpp"
#include "base/free_memory.hpp"

namespace engine {

bool SceneManager::Register(std::shared_ptr<Scene> scene) {
    const std::string& key = scene->GetKey();
    return scenes_.try_emplace(key, std::move(scene)).second;
}

std::shared_ptr<Scene> SceneManager::TryGet(std::string_view key) const {
    const auto found = scenes_.find(key);
    return found == scenes_.end() ? nullptr : found->second;
}

bool SceneManager::SwitchTo(std::shared_ptr<Scene> scene, bool unloadPrevious) {
    if (busy_) {
        RequestSwitch(std::move(scene), unloadPrevious);
        return false;
    }

    // Stays set when a scene throws: nothing may switch away from a half-loaded scene.
    busy_ = true;
    LeaveCurrent(unloadPrevious);
    // An unregistered scene has no other owner, and one of its handlers may be our caller.
    if (current_.use_count() == 1) FrameDisposal::Defer(std::move(current_));
    current_ = std::move(scene);
    current_->EnsureLoaded();
    current_->Activate();
    busy_ = false;
    // What the load decoded is uploaded by now, and the pages of its buffers are free.
    ReturnFreeMemory();
    return true;
}

void SceneManager::RequestSwitch(std::shared_ptr<Scene> scene, bool unloadPrevious) {
    pending_ = std::move(scene);
    pendingUnload_ = unloadPrevious;
}

void SceneManager::Update(const GameTime& gameTime) {
    ApplyPendingSwitches();

    busy_ = true;
    if (current_) current_->RunUpdate(gameTime);
    busy_ = false;

    // The new scene has not been updated yet, so it has nothing to show.
    if (ApplyPendingSwitches()) skipDraw_ = true;
}

void SceneManager::Draw(const GameTime& gameTime) {
    if (std::exchange(skipDraw_, false) || !current_) return;

    const bool wasBusy = std::exchange(busy_, true);
    current_->RunDraw(gameTime);
    busy_ = wasBusy;
}

void SceneManager::Dispose() {
    busy_ = true;
    LeaveCurrent(true);
}

bool SceneManager::ApplyPendingSwitches() {
    bool switched = false;
    while (pending_ && !busy_) switched = SwitchTo(std::move(pending_), pendingUnload_);
    return switched;
}

void SceneManager::LeaveCurrent(bool unload) {
    if (!current_) return;
    if (current_->IsActive()) current_->Deactivate();
    if (unload) current_->Unload();
}

}  // namespace engine
