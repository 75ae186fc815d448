/*
 * Turns a Box2D world into coloured triangles and lines on the screen. During a step, the
 * pre-solve subscription stores contact points until ForgetContacts clears them. Draw lets Box2D
 * call the painter back for its shapes, joints and centres of mass, adds the stored contacts, then
 * sends both vertex lists to the device and empties them. The world holds a bare pointer to the
 * painter for as long as the overlay lives, so a world can serve one overlay at a time.
 */
#include "game/physics/physics_debug_overlay.hpp"

#include <array>

#include <box2d/b2_contact.h>
#include <box2d/b2_draw.h>

#include "engine/scene/display_node.hpp"
#include "engine/scene/scene_view.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "game/physics/physics_world.hpp"

namespace game {
namespace {

// Further points are dropped once the list is full, which bounds it even when nobody calls
// ForgetContacts between steps.
constexpr size_t kMostContactPoints = 2048;
constexpr int kCircleSides = 24;
constexpr float kFillOpacity = 0.4f;
// Metres.
constexpr float kCornerSize = 0.12f;
constexpr float kContactSize = 0.25f;
constexpr float kAxisLength = 0.6f;
constexpr float kNormalLength = 1;

const b2Color kCornerColor(1, 0.2f, 0.2f), kContactColor(1, 1, 0.2f);
const b2Color kXAxisColor(1, 0, 0), kYAxisColor(0, 1, 0);

}  // namespace

/// Collects what Box2D asks to have drawn, as one list of triangles and one of lines.
class PhysicsDebugOverlay::Painter final : public b2Draw {
public:
    // The centre-of-mass bit makes Box2D call DrawTransform for its bodies.
    Painter() { SetFlags(e_shapeBit | e_jointBit | e_centerOfMassBit); }

    void DrawPolygon(const b2Vec2* corners, int count, const b2Color& color) override {
        // The remainder closes the outline: with 4 corners the last segment runs from corner 3 to
        // corner (3 + 1) % 4 = 0.
        for (int i = 0; i < count; ++i) DrawSegment(corners[i], corners[(i + 1) % count], color);
    }
    void DrawSolidPolygon(const b2Vec2* corners, int count, const b2Color& color) override {
        Fill(corners, count, color, kFillOpacity);
        DrawPolygon(corners, count, color);
        for (int i = 0; i < count; ++i) Mark(corners[i], kCornerSize, kCornerColor);
    }
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& color) override {
        // The temporary array lives until the end of the full expression, so the pointer stays
        // valid throughout the call.
        DrawPolygon(Ring(centre, radius).data(), kCircleSides, color);
    }
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                         const b2Color& color) override {
        Fill(Ring(centre, radius).data(), kCircleSides, color, kFillOpacity);
        DrawCircle(centre, radius, color);
        DrawSegment(centre, centre + radius * axis, color);
    }
    void DrawSegment(const b2Vec2& from, const b2Vec2& to, const b2Color& color) override {
        // Two vertices go in for each segment, which Flush relies on when it halves the size.
        for (const b2Vec2& end : {from, to}) lines_.push_back(VertexAt(end, color, 1));
    }
    void DrawTransform(const b2Transform& frame) override {
        DrawSegment(frame.p, frame.p + kAxisLength * frame.q.GetXAxis(), kXAxisColor);
        DrawSegment(frame.p, frame.p + kAxisLength * frame.q.GetYAxis(), kYAxisColor);
    }
    void DrawPoint(const b2Vec2& point, float /*pixels*/, const b2Color& color) override {
        Mark(point, kCornerSize, color);
    }

    // The size is the full side in metres, so marks grow and shrink with the camera's scale.
    void Mark(b2Vec2 point, float size, const b2Color& color) {
        const float half = size / 2;
        const b2Vec2 square[] = {point + b2Vec2(-half, -half), point + b2Vec2(half, -half),
                                 point + b2Vec2(half, half), point + b2Vec2(-half, half)};
        Fill(square, std::ssize(square), color, 1);
    }

    void Flush(GraphicsDevice& device) {
        device.DrawUserPrimitives(PrimitiveType::TriangleList, triangles_,
                                  static_cast<int>(triangles_.size() / 3));
        device.DrawUserPrimitives(PrimitiveType::LineList, lines_, static_cast<int>(lines_.size() / 2));
        triangles_.clear();
        lines_.clear();
    }

private:
    static VertexPositionColorTexture VertexAt(b2Vec2 point, const b2Color& color, float opacity) {
        return {Vector3(FromB2(point), 0), Color::FromFloats(color.r, color.g, color.b) * opacity};
    }

    static std::array<b2Vec2, kCircleSides> Ring(b2Vec2 centre, float radius) {
        std::array<b2Vec2, kCircleSides> ring;
        for (int i = 0; i < kCircleSides; ++i) {
            // Corners lie 360 / 24 = 15 degrees apart, so corner 6 is a quarter turn from corner
            // 0.
            ring[i] = centre + radius * ToB2(DirectionOf(MathHelper::kTwoPi * i / kCircleSides));
        }
        return ring;
    }

    void Fill(const b2Vec2* corners, int count, const b2Color& color, float opacity) {
        // A fan around corner 0: four corners give the triangles 0, 1, 2 and 0, 2, 3. This fits
        // convex outlines only, and fewer than three corners add nothing.
        for (int i = 2; i < count; ++i) {
            for (const int corner : {0, i - 1, i})
                triangles_.push_back(VertexAt(corners[corner], color, opacity));
        }
    }

    std::vector<VertexPositionColorTexture> triangles_;
    std::vector<VertexPositionColorTexture> lines_;
};

PhysicsDebugOverlay::PhysicsDebugOverlay(PhysicsWorld& world, GraphicsDevice& device)
    : world_(world),
      device_(device),
      transform_(std::make_shared<DisplayNode>()),
      effect_(device),
      painter_(std::make_unique<Painter>()) {
    effect_.SetProjection(SceneView::CreateProjection(device));
    effect_.SetVertexColorEnabled(true);
    world_.GetB2World().SetDebugDraw(painter_.get());

    lifetime_ += world.GetContactManager().PreSolve.Subscribe([this](b2Contact& contact, const b2Manifold&) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        // Box2D fills in only the first pointCount points of the world manifold. They are taken
        // before the solver moves the bodies.
        for (int i = 0; i < contact.GetManifold()->pointCount && contacts_.size() < kMostContactPoints; ++i) {
            contacts_.push_back({FromB2(manifold.points[i]), FromB2(manifold.normal)});
        }
    });
}

PhysicsDebugOverlay::~PhysicsDebugOverlay() {
    // The world must drop its pointer before the painter is freed along with the members.
    world_.GetB2World().SetDebugDraw(nullptr);
}

void PhysicsDebugOverlay::Draw() {
    // This only fills the painter's lists. Contact squares are added afterwards and so come later
    // in the triangle list than the shape fills; the lines follow in a second draw call.
    world_.GetB2World().DebugDraw();
    for (const auto& [position, normal] : contacts_) {
        painter_->Mark(ToB2(position), kContactSize, kContactColor);
        painter_->DrawSegment(ToB2(position), ToB2(position + normal * kNormalLength), kContactColor);
    }
    // The node describes the camera, so its inverse takes world positions into view. It is read
    // anew for each drawing, and the effect must be applied before the flush.
    effect_.SetView(transform_->GetInverseWorldTransform());
    effect_.Apply();
    painter_->Flush(device_);
}

}  // namespace game
