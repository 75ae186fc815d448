#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animation_base.hpp"
#include "framework/game/game_component.hpp"

namespace engine {

using AnimationList = std::vector<std::shared_ptr<AnimationBase>>;

/// Keeps animations by name. Letter case counts.
class AnimationLibrary : public GameComponent {
public:
    explicit AnimationLibrary(Game& game);

    /// Answers false, and keeps what it has, for an empty name or one that is taken.
    bool Add(std::shared_ptr<AnimationBase> animation);
    /// Tries every member and answers how many were stored.
    int AddAll(const AnimationList& animations);

    std::shared_ptr<AnimationBase> Find(std::string_view name) const;
    /// Null when the name is unknown or animates another type.
    template <class T>
    std::shared_ptr<TypedAnimation<T>> Get(std::string_view name) const {
        return std::dynamic_pointer_cast<TypedAnimation<T>>(Find(name));
    }
    const AnimationList& GetAnimations() const { return animations_; }

    void Dispose() override;

private:
    AnimationList animations_;
};

}  // namespace engine
