#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/lifetime.hpp"
#include "engine/scene/render_view.hpp"
#include "framework/graphics/basic_effect.hpp"
#include "game/prelude.hpp"

namespace engine {
class DisplayNode;
}

namespace game {

class PhysicsWorld;

/// Developer tool: draws a world's fixtures and their corners, joints, centres of mass, and the contact
/// points of the last step with their normals. The world must outlive it.
class PhysicsDebugOverlay final : public IRenderView {
public:
    PhysicsDebugOverlay(PhysicsWorld& world, GraphicsDevice& device);
    ~PhysicsDebugOverlay() override;

    /// The camera: its position is the view's centre and its scale the metres per pixel.
    DisplayNode& GetTransform() const { return *transform_; }
    void SetTransform(std::shared_ptr<DisplayNode> transform) { transform_ = std::move(transform); }

    const std::string& GetName() const override { return name_; }
    int GetDrawOrder() const override { return order_; }
    void SetOrder(int order) { order_ = order; }

    /// Call before each step.
    void ForgetContacts() { contacts_.clear(); }

    void Draw() override;

private:
    class Painter;
    struct ContactPoint {
        Vector2 position;
        Vector2 normal;
    };

    PhysicsWorld& world_;
    GraphicsDevice& device_;
    std::string name_ = "PhysicsDebugOverlay";
    int order_ = 0;
    std::shared_ptr<DisplayNode> transform_;
    BasicEffect effect_;
    std::unique_ptr<Painter> painter_;
    std::vector<ContactPoint> contacts_;
    Lifetime lifetime_;
};

}  // namespace game
