#pragma once

#include <memory>

#include "engine/scene/nodes/sprite_node.hpp"
#include "game/prelude.hpp"

namespace engine {
class AnimationHandle;
}

namespace game {

/// The praise that rises from a well parked car and fades. It can be spawned and played again and again.
class FloatingTextParticle {
public:
    FloatingTextParticle();
    ~FloatingTextParticle() { Detach(); }

    Event<> Finished;

    /// Joins the level's top layer, hidden.
    void Attach();
    /// Moves it there without showing it.
    void Spawn(float x, float y);
    void Play();
    /// Leaves the level; `Finished` is not raised.
    void Detach();

private:
    void OnProgress(float progress);

    DisplayNodePtr labelContainer_;
    std::shared_ptr<SpriteNode> labelSprite_;
    std::shared_ptr<AnimationHandle> riseAnimation_;
    float startY_ = 0;
};

}  // namespace game
