#pragma once

#include <memory>

#include "engine/scene/scene.hpp"
#include "game/core/pacing/break_occasion.hpp"
#include "game/prelude.hpp"

namespace game {

/// What the rest of the game tells the loading scene: where to go when it has been seen.
class LoadingSceneBase : public Scene {
public:
    using Scene::Scene;

    std::shared_ptr<Scene> GetNext() const { return next_.lock(); }
    /// The scene must have another owner, as every registered scene has.
    void SetNext(const std::shared_ptr<Scene>& next) { next_ = next; }

private:
    std::weak_ptr<Scene> next_;
};

/// What the pacing service tells the transition scene: which break to show, and where to go after it.
class TransitionSceneBase : public Scene {
public:
    using Scene::Scene;

    void Configure(BreakOccasion occasion, const std::shared_ptr<Scene>& target, bool fixed) {
        occasion_ = occasion;
        target_ = target;
        fixed_ = fixed;
    }
    BreakOccasion GetOccasion() const { return occasion_; }
    std::shared_ptr<Scene> GetTarget() const { return target_.lock(); }
    /// Whether the break is the rewarded video.
    bool IsFixed() const { return fixed_; }

private:
    BreakOccasion occasion_ = BreakOccasion::StartLevel;
    std::weak_ptr<Scene> target_;
    bool fixed_ = false;
};

/// The game's six scenes.
struct GameScenes {
    std::shared_ptr<Scene> menu;
    std::shared_ptr<Scene> start;
    std::shared_ptr<LoadingSceneBase> loading;
    std::shared_ptr<Scene> level;
    std::shared_ptr<Scene> targetRunLevel;
    std::shared_ptr<TransitionSceneBase> transition;
};

}  // namespace game
