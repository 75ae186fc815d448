/*
 * Keeps shared animations in one list and finds them by a linear scan over their names. Add checks
 * that a name is neither empty nor taken, and AddAll goes through the same check, so a batch with
 * a repeated name stores its first bearer.
 */
#include "engine/animation/animation_library.hpp"

#include <algorithm>
#include <utility>

namespace engine {

AnimationLibrary::AnimationLibrary(Game& game) : GameComponent(game) {
    SetEnabled(false);
}

bool AnimationLibrary::Add(std::shared_ptr<AnimationBase> animation) {
    if (animation->GetName().empty() || Find(animation->GetName())) return false;
    animations_.push_back(std::move(animation));
    return true;
}

int AnimationLibrary::AddAll(const AnimationList& animations) {
    int added = 0;
    for (const auto& animation : animations) {
        if (Add(animation)) ++added;
    }
    return added;
}

std::shared_ptr<AnimationBase> AnimationLibrary::Find(std::string_view name) const {
    const auto found = std::ranges::find(animations_, name, &AnimationBase::GetName);
    return found != animations_.end() ? *found : nullptr;
}

void AnimationLibrary::Dispose() {
    animations_.clear();
}

}  // namespace engine
