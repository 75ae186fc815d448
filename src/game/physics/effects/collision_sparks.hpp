#pragma once

#include <memory>
#include <vector>

#include "engine/scene/nodes/sprite_node.hpp"
#include "game/prelude.hpp"

class b2Body;
class b2Contact;

namespace game {

class LevelPlayState;

/// Throws a few sparks wherever the current car touches a wall or another car. They move on level time.
class CollisionSparks {
public:
    CollisionSparks();
    ~CollisionSparks() { Detach(); }

    /// Call it after the run has started: it listens to the run's physics world.
    void Attach(LevelPlayState& state);
    void Detach();

    int GetActiveCount() const;

private:
    /// It is free while its sprite is hidden.
    struct SparkSprite {
        std::shared_ptr<SpriteNode> sprite;
        Vector2 origin;
        Vector2 velocity;  ///< display units a second
        TimeSpan bornAt;
    };

    const b2Body* GetWatchedBody() const;
    void OnBeginContact(b2Contact& contact);
    void SpawnSparks(const b2Body& body, Vector2 position, Vector2 normal);
    void Emit(Vector2 position, Vector2 velocity);
    void Step(const GameTime& clock);

    const LevelPlayState* owner_ = nullptr;
    DisplayNodePtr sparkContainer_;
    std::vector<SparkSprite> sparks_;
    Lifetime lifetime_;
};

}  // namespace game
