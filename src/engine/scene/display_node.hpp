#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/geometry/rectangle_f.hpp"
#include "engine/prelude.hpp"
#include "engine/scene/anchor.hpp"
#include "framework/math/color.hpp"
#include "framework/math/matrix.hpp"
#include "framework/math/vector2.hpp"

namespace framework {
struct BlendState;
}

namespace engine {

class TextureRegion;
struct DrawContext;

/// How much of its parent's transform a node takes on.
enum class TransformInheritance {
    Full = 0,
    /// Follows the parent, but stays upright and at its own size, like a label.
    PositionOnly = 1,
    /// Turns and grows with the parent, but ignores where it is.
    RotationAndScale = 2,
    /// Follows and turns with the parent, but keeps its offset in world axes, like a shadow.
    PositionAndRotation = 3,
};

/// A node of the scene graph: a position, rotation, scale and depth relative to its parent, and an extent.
///
/// Nodes live in `std::shared_ptr`. A parent owns its children, so a node stays in the picture until it is
/// detached with `SetParent(nullptr)`, however many other pointers to it are dropped.
///
/// Culling drops a node *and its subtree* when the node's own rectangle is off screen, and a plain node's
/// rectangle is a point. Make nodes that only group others with `DisplayNode(RectangleF::Infinite)`.
///
/// World values are cached: setters only mark them stale, and the next read rebuilds them.
class DisplayNode : public std::enable_shared_from_this<DisplayNode> {
public:
    /// When on, a node's total bounds also cover its visible children.
    static inline bool ChildrenInBounds = false;

    DisplayNode() = default;
    explicit DisplayNode(const RectangleF& localRectangle) : localRectangle_(localRectangle) {}
    DisplayNode(float left, float top, float right, float bottom)
        : DisplayNode(RectangleF{left, top, right, bottom}) {}
    virtual ~DisplayNode();

    DisplayNode(const DisplayNode&) = delete;
    DisplayNode& operator=(const DisplayNode&) = delete;

    // Hierarchy

    DisplayNode* GetParent() const { return parent_; }
    /// Makes this node the last child of the new parent; null only detaches. The parent must not be this node
    /// or one of its descendants.
    void SetParent(DisplayNode* parent);
    template <class T>
    void SetParent(const std::shared_ptr<T>& parent) {
        SetParent(parent.get());
    }

    /// Makes a node and attaches it to this one.
    template <class T, class... Args>
    std::shared_ptr<T> Add(Args&&... arguments) {
        auto child = std::make_shared<T>(std::forward<Args>(arguments)...);
        child->SetParent(this);
        return child;
    }

    /// In the order in which they were attached. Drawing order comes from depth, not from this.
    const std::vector<std::shared_ptr<DisplayNode>>& GetChildren() const { return children_; }
    bool HasChild(const DisplayNode& node) const { return node.parent_ == this; }
    bool ContainsDescendant(const DisplayNode& node) const;
    /// The first direct child of that name, or null.
    DisplayNode* FindChild(std::string_view name) const;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string ToString() const;

    /// Remembers who uses this node, without keeping it alive.
    void Attach(std::weak_ptr<void> owner) { attached_ = std::move(owner); }
    std::shared_ptr<void> GetAttached() const { return attached_.lock(); }

    // Values relative to the parent

    Vector2 GetPosition() const { return position_; }
    float GetX() const { return position_.x; }
    float GetY() const { return position_.y; }
    void SetPosition(Vector2 position);
    void SetPosition(float x, float y) { SetPosition(Vector2(x, y)); }
    void SetX(float x) { SetPosition(x, position_.y); }
    void SetY(float y) { SetPosition(position_.x, y); }
    void SetPositionWithAnchor(float x, float y, Anchor horizontal, Anchor vertical);

    /// In radians. A positive rotation turns +x towards +y.
    float GetRotation() const { return rotation_; }
    void SetRotation(float radians);
    float GetRotationDegrees() const;
    void SetRotationDegrees(float degrees);

    Vector2 GetScale() const { return scale_; }
    float GetScaleX() const { return scale_.x; }
    virtual void SetScale(float x, float y);
    void SetUniformScale(float scale) { SetScale(scale, scale); }

    /// Larger is drawn later, in front.
    float GetDepth() const { return depth_; }
    void SetDepth(float depth);

    /// A hidden node hides its subtree.
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible);

    TransformInheritance GetTransformInheritance() const { return inheritance_; }
    void SetTransformInheritance(TransformInheritance inheritance);

    // Extent

    Anchor GetHorizontalAnchor() const { return horizontalAnchor_; }
    Anchor GetVerticalAnchor() const { return verticalAnchor_; }
    void SetAnchors(Anchor horizontal, Anchor vertical);

    const RectangleF& GetLocalRectangle() const { return localRectangle_; }
    void SetLocalRectangle(const RectangleF& rectangle);
    void SetLocalRectangle(float left, float top, float right, float bottom) {
        SetLocalRectangle(RectangleF{left, top, right, bottom});
    }
    /// Sets the local rectangle to that size, placed by the anchors.
    void SetLocalSize(Vector2 size);
    void SetLocalSize(float width, float height) { SetLocalSize(Vector2(width, height)); }

    /// The size of the world bounds, so scale and rotation count.
    virtual float GetWidth() const;
    virtual float GetHeight() const;

    // World values

    Vector2 GetWorldPosition() const { return GetWorld().position; }
    float GetWorldRotation() const { return GetWorld().rotation; }
    Vector2 GetWorldScale() const { return GetWorld().scale; }
    const Matrix& GetWorldMatrix() const { return GetWorld().matrix; }
    const Matrix& GetInverseWorldTransform() const;
    const Matrix& GetLocalTransform() const;

    /// The sum of the depths below the top node. A hidden node catches up when it is shown.
    float GetWorldDepth() const { return worldDepth_; }

    /// The axis-aligned box around the local rectangle in the world.
    const RectangleF& GetBounds() const;
    /// The bounds that culling uses; see `ChildrenInBounds`.
    const RectangleF& GetTotalBounds() const;
    /// Whether the node is hidden or does not touch the area.
    bool IsOutside(const RectangleF& area) const;

    bool IsWorldDirty() const { return worldDirty_; }
    /// Whether the position, rotation or scale changed since the local matrix was last built.
    bool IsLocalDirty() const { return localDirty_; }

    // Drawing

    /// Whether the scene view draws this node.
    bool IsDrawable() const { return drawable_; }
    void SetDrawable(bool drawable) { drawable_ = drawable; }

    /// Whether the node draws outside the shared sprite batch. It finds none open and must leave none open.
    bool OwnsBatch() const { return ownsBatch_; }
    void SetOwnsBatch(bool ownsBatch) { ownsBatch_ = ownsBatch; }

    /// The node's own blend state, or null for the scene view's default.
    virtual const BlendState* GetBlendState() const { return nullptr; }

    virtual void Draw(DrawContext& /*context*/) {}

    /// Where the anchor lies, measured from the local rectangle's top-left corner.
    Vector2 GetAnchorOffset() const;
    /// The drawing origin that puts a trimmed region where its untrimmed image would be.
    Vector2 GetSpriteOrigin(const TextureRegion& region, bool flipHorizontally, bool flipVertically) const;

protected:
    /// Nodes with content set their local size here.
    virtual void Relayout() {}

    /// Brings the world values up to date.
    virtual void UpdateTransform() const;
    /// Brings the local matrix up to date.
    virtual void UpdateLocalMatrices() const { RebuildLocalMatrix(scale_); }
    /// Rebuilds a stale local matrix from the position, the rotation and the given scale.
    void RebuildLocalMatrix(Vector2 scale) const;

    /// Marks the local matrix stale, and with it the world values of the subtree.
    void InvalidateLocalMatrix();

private:
    struct WorldTransform {
        Matrix matrix;
        Vector2 position{0, 0};
        float rotation = 0;
        Vector2 scale{0, 0};
    };

    const WorldTransform& GetWorld() const {
        if (worldDirty_) UpdateTransform();
        return world_;
    }
    WorldTransform CombineWith(const DisplayNode& parent) const;

    void LeaveParent();
    void InvalidateTransform(bool notifyParent);
    void InvalidateBounds(bool notifyParent);
    void InvalidateTotalBounds(bool notifyParent);
    void UpdateWorldDepth(float parentWorldDepth);

    DisplayNode* parent_ = nullptr;
    std::vector<std::shared_ptr<DisplayNode>> children_;

    // What culling and sorting read comes first, to share a cache line.
    bool visible_ = true;
    bool drawable_ = false;
    bool ownsBatch_ = false;
    mutable bool localDirty_ = false;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool boundsDirty_ = true;
    mutable bool totalBoundsDirty_ = true;
    float worldDepth_ = 0;
    mutable RectangleF bounds_;

    Vector2 position_{0, 0};
    float rotation_ = 0;
    Vector2 scale_{1, 1};
    float depth_ = 0;
    TransformInheritance inheritance_ = TransformInheritance::Full;
    Anchor horizontalAnchor_ = Anchor::Centre;
    Anchor verticalAnchor_ = Anchor::Centre;
    RectangleF localRectangle_ = RectangleF::Empty;

    mutable WorldTransform world_;
    mutable Matrix localMatrix_;
    mutable Matrix inverseWorldMatrix_;
    mutable RectangleF totalBounds_;

    std::string name_;
    std::weak_ptr<void> attached_;
};

using DisplayNodePtr = std::shared_ptr<DisplayNode>;

}  // namespace engine
