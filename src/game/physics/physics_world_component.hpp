#pragma once

#include <memory>

#include "base/singleton.hpp"
#include "framework/game/game_component.hpp"
#include "game/physics/physics_world.hpp"

namespace game {

class PhysicsDebugOverlay;
class PhysicsObject;

/// The owner of the game's physics world. The framework never updates it: only a level's fixed step does.
class PhysicsWorldComponent final : public GameComponent, public Singleton<PhysicsWorldComponent> {
public:
    explicit PhysicsWorldComponent(Game& game);
    ~PhysicsWorldComponent() override;

    void Initialize() override { CreateWorld(); }
    void Update(const GameTime& time) override;
    void Dispose() override { DestroyDebugView(); }

    /// Starts over with an empty world. Subscriptions to the old world's contacts do not carry over.
    void ResetState();
    /// A new empty world, with a debug view when one is wanted. Prefer `ResetState`, which drops the view of
    /// the old one first.
    void CreateWorld();
    /// Each does nothing when there is nothing to do.
    void CreateDebugView();
    void DestroyDebugView();

    const std::shared_ptr<PhysicsWorld>& GetWorld() const { return world_; }
    ContactManager& GetContactManager() const { return world_->GetContactManager(); }

    // The world operations that act on the present world rather than on the one an object was made in.
    b2Body& CreateBody(b2BodyType type) { return world_->CreateBody(type); }
    void RayCast(const PhysicsWorld::RayCallback& callback, Vector2 start, Vector2 end) const {
        world_->RayCast(callback, start, end);
    }
    void QueryArea(const PhysicsWorld::QueryCallback& callback, const RectangleF& area) const {
        world_->QueryArea(callback, area);
    }

    // Those that act on the world that an object, body or joint belongs to. After a reset that is no longer
    // the present one, and a tool's world of its own has no component at all.
    /// Hooks the object to each step; twice when it is registered twice.
    static void Register(PhysicsObject& object);
    static void Unregister(PhysicsObject& object);
    static void RemoveBody(b2Body& body);
    static void SetBodyEnabled(b2Body& body, bool enabled);
    /// See `PhysicsWorld::CreateRevoluteJoint`.
    static b2RevoluteJoint& CreateRevoluteJoint(b2Body& first, b2Body& second, Vector2 anchorOnSecond);
    static void RemoveJoint(b2Joint& joint);

    /// Developer tool: draws the bodies over the level.
    bool IsDebugViewEnabled() const { return debugViewEnabled_; }
    void SetDebugViewEnabled(bool enabled);
    PhysicsDebugOverlay* GetDebugView() const { return debugView_.get(); }
    /// Where the level's camera looks, in display units.
    void SetViewCentre(float x, float y);

private:
    std::shared_ptr<PhysicsWorld> world_;
    std::unique_ptr<PhysicsDebugOverlay> debugView_;
    bool debugViewEnabled_ = false;
};

}  // namespace game
