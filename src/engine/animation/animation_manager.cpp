#include "engine/animation/animation_manager.hpp"

#include <algorithm>
#include <iterator>

namespace engine {

AnimationManager::AnimationManager(Game& game) : GameComponent(game) {}

void AnimationManager::Add(std::shared_ptr<AnimationInstanceBase> instance) {
    instance->Reset();
    if (instance.get() == advancing_) {
        // Typically from its own completion: queue it afresh, or the pass would drop it as finished.
        advancing_ = nullptr;
        std::ranges::replace(active_, instance, nullptr);
    }
    const auto holdsIt = [&](const InstanceList& list) {
        return std::ranges::find(list, instance) != list.end();
    };
    if (!holdsIt(active_) && !holdsIt(pending_)) Enqueue(std::move(instance));
}

void AnimationManager::Enqueue(std::shared_ptr<AnimationInstanceBase> instance) {
    pending_.push_back(instance);
    instance->Update(TimeSpan());
}

void AnimationManager::Update(const GameTime& gameTime) {
    std::ranges::move(pending_, std::back_inserter(active_));
    pending_.clear();

    // Callbacks only ever null slots of this list or append to the pending one.
    for (auto& slot : active_) {
        const auto instance = slot;
        if (!instance) continue;
        advancing_ = instance.get();
        if (instance->Update(gameTime.elapsed)) slot = nullptr;
        advancing_ = nullptr;
    }
    std::erase(active_, nullptr);
}

void AnimationManager::Clear() {
    std::ranges::fill(active_, nullptr);
}

std::size_t AnimationManager::GetCount() const {
    return pending_.size() + active_.size() - static_cast<std::size_t>(std::ranges::count(active_, nullptr));
}

void AnimationManager::Dispose() {
    Clear();
    InstanceList().swap(pending_);
}

}  // namespace engine
