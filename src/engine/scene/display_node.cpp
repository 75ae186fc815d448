/*
 * Keeps a tree of nodes and derives each node's world transform, bounds and depth from its parent.
 * Setters store a value and mark what depends on it as stale: transforms downwards through the
 * children, total bounds upwards through the parents. Getters rebuild what is marked, bringing the
 * parent up to date first. World depth is the exception and is pushed down to visible children at
 * once. Parents hold shared pointers to their children, which point back with raw ones, so both
 * sides must change together.
 */
#include "engine/scene/display_node.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "base/frame_disposal.hpp"
#include "engine/content/texture_region.hpp"
#include "framework/math/math_helper.hpp"

namespace engine {

DisplayNode::~DisplayNode() {
    for (const DisplayNodePtr& child : children_) {
        // Children that someone else still owns live on as top nodes. They must lose the raw
        // pointer, and their world values, which included this node's transform, become stale.
        child->parent_ = nullptr;
        child->InvalidateTransform(false);
    }
}

void DisplayNode::SetParent(DisplayNode* parent) {
    // Setting the same parent again changes nothing, not even the order among the siblings.
    if (parent == parent_) return;

    // Keeps the node alive while LeaveParent erases what may be its last owner. The node must
    // already live in a shared pointer, or shared_from_this throws.
    DisplayNodePtr self = shared_from_this();
    if (parent_) LeaveParent();
    parent_ = parent;
    InvalidateTransform(true);
    if (parent) {
        parent->children_.push_back(std::move(self));
        if (visible_) UpdateWorldDepth(parent->worldDepth_);
    } else if (self.use_count() == 1) {
        // The parent was the last owner, and the caller may well use the node again.
        FrameDisposal::Defer(std::move(self));
    }
}

void DisplayNode::LeaveParent() {
    auto& siblings = parent_->children_;
    // From the back, where the short-lived nodes of a crowded layer are.
    const auto found = std::ranges::find(siblings.rbegin(), siblings.rend(), this, &DisplayNodePtr::get);
    // A reverse iterator's base lies one past its element, hence the step first: for b in [a, b,
    // c], std::next(found).base() points to b.
    siblings.erase(std::next(found).base());
    if (ChildrenInBounds) parent_->InvalidateTotalBounds(true);
}

bool DisplayNode::ContainsDescendant(const DisplayNode& node) const {
    // Climbs from the node, so the cost follows its depth and not the size of this subtree. A node
    // does not contain itself.
    for (const DisplayNode* ancestor = node.parent_; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == this) return true;
    }
    return false;
}

DisplayNode* DisplayNode::FindChild(std::string_view name) const {
    const auto found = std::ranges::find(children_, name, &DisplayNode::GetName);
    return found == children_.end() ? nullptr : found->get();
}

std::string DisplayNode::ToString() const {
    return fmt::format("\"{}\" at ({}, {})", name_, position_.x, position_.y);
}

void DisplayNode::SetPosition(Vector2 position) {
    if (position == position_) return;
    position_ = position;
    InvalidateLocalMatrix();
}

void DisplayNode::SetPositionWithAnchor(float x, float y, Anchor horizontal, Anchor vertical) {
    SetPosition(x, y);
    SetAnchors(horizontal, vertical);
}

void DisplayNode::SetRotation(float radians) {
    if (radians == rotation_) return;
    rotation_ = radians;
    InvalidateLocalMatrix();
}

float DisplayNode::GetRotationDegrees() const {
    return MathHelper::ToDegrees(rotation_);
}

void DisplayNode::SetRotationDegrees(float degrees) {
    SetRotation(MathHelper::ToRadians(degrees));
}

void DisplayNode::SetScale(float x, float y) {
    scale_ = {x, y};
    InvalidateLocalMatrix();
}

void DisplayNode::SetDepth(float depth) {
    if (depth == depth_) return;
    depth_ = depth;
    // A detached or hidden node only stores the value; SetParent or SetVisible applies it later.
    if (parent_ && visible_) UpdateWorldDepth(parent_->worldDepth_);
}

void DisplayNode::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (!parent_) return;
    // Total bounds leave out hidden children, so a change of visibility alters the parent's.
    if (ChildrenInBounds) parent_->InvalidateTotalBounds(true);
    if (visible) UpdateWorldDepth(parent_->worldDepth_);
}

void DisplayNode::SetTransformInheritance(TransformInheritance inheritance) {
    inheritance_ = inheritance;
    InvalidateTransform(true);
}

void DisplayNode::SetAnchors(Anchor horizontal, Anchor vertical) {
    if (horizontal == horizontalAnchor_ && vertical == verticalAnchor_) return;
    horizontalAnchor_ = horizontal;
    verticalAnchor_ = vertical;
    // The base class does nothing here, so a plain node keeps its rectangle until SetLocalSize is
    // called again and reads the new anchors.
    Relayout();
}

void DisplayNode::SetLocalRectangle(const RectangleF& rectangle) {
    localRectangle_ = rectangle;
    InvalidateBounds(true);
}

void DisplayNode::SetLocalSize(Vector2 size) {
    // With both anchors at the centre, a size of (100, 40) gives a rectangle from (-50, -20) to
    // (50, 20); with both at Far it runs from (-100, -40) to (0, 0).
    const Vector2 anchor(AnchorOffset(horizontalAnchor_, size.x), AnchorOffset(verticalAnchor_, size.y));
    SetLocalRectangle(RectangleF(Vector2::Zero - anchor, size));
}

float DisplayNode::GetWidth() const {
    return GetBounds().GetWidth();
}

float DisplayNode::GetHeight() const {
    return GetBounds().GetHeight();
}

const Matrix& DisplayNode::GetInverseWorldTransform() const {
    if (inverseDirty_) {
        inverseWorldMatrix_ = GetWorldMatrix().Inverted();
        inverseDirty_ = false;
    }
    return inverseWorldMatrix_;
}

const Matrix& DisplayNode::GetLocalTransform() const {
    UpdateLocalMatrices();
    return localMatrix_;
}

const RectangleF& DisplayNode::GetBounds() const {
    if (boundsDirty_) {
        const Matrix& world = GetWorldMatrix();
        // The whole plane stays the whole plane; transforming its corners would overflow.
        bounds_ =
            localRectangle_ == RectangleF::Infinite ? localRectangle_ : localRectangle_.Transform(world);
        boundsDirty_ = false;
    }
    return bounds_;
}

const RectangleF& DisplayNode::GetTotalBounds() const {
    if (!ChildrenInBounds) return GetBounds();

    if (totalBoundsDirty_) {
        totalBounds_ = GetBounds();
        for (const DisplayNodePtr& child : children_) {
            // A child whose total is still fresh answers from its cache, so subtrees that did not
            // change are not walked again.
            if (child->visible_) totalBounds_ = totalBounds_.Union(child->GetTotalBounds());
        }
        totalBoundsDirty_ = false;
    }
    return totalBounds_;
}

bool DisplayNode::IsOutside(const RectangleF& area) const {
    return !visible_ || !GetTotalBounds().Intersects(area);
}

Vector2 DisplayNode::GetAnchorOffset() const {
    return {AnchorOffset(horizontalAnchor_, localRectangle_.GetWidth()),
            AnchorOffset(verticalAnchor_, localRectangle_.GetHeight())};
}

Vector2 DisplayNode::GetSpriteOrigin(const TextureRegion& region, bool flipHorizontally,
                                     bool flipVertically) const {
    return GetAnchorOffset() + region.GetDrawOffset(flipHorizontally, flipVertically);
}

void DisplayNode::UpdateTransform() const {
    // This flag alone is enough to check, because InvalidateLocalMatrix marks the world values
    // stale along with the local matrix.
    if (!worldDirty_) return;
    UpdateLocalMatrices();
    world_ = parent_ ? CombineWith(*parent_) : WorldTransform{localMatrix_, position_, rotation_, scale_};
    worldDirty_ = false;
}

DisplayNode::WorldTransform DisplayNode::CombineWith(const DisplayNode& parent) const {
    // Read in every mode, even where little of it is used: this refreshes the parent first and so
    // keeps the rule that InvalidateTransform relies on.
    const WorldTransform& above = parent.GetWorld();
    const Vector2 origin = above.matrix.GetTranslation();
    const auto withMatrix = [](const Matrix& matrix, float rotation, Vector2 scale) {
        return WorldTransform{matrix, matrix.GetTranslation(), rotation, scale};
    };

    // The right-hand factor acts first. Take an unscaled parent at (100, 50), turned by 90
    // degrees, and a node at (0, 10): Full turns the offset as well and gives (90, 50), while
    // PositionAndRotation turns only the node's content and gives (100, 60).
    switch (inheritance_) {
        case TransformInheritance::Full:
            return withMatrix(above.matrix * localMatrix_, rotation_ + above.rotation, scale_ * above.scale);
        case TransformInheritance::PositionOnly:
            return withMatrix(Matrix::CreateTranslation(origin) * localMatrix_, rotation_, scale_);
        // The shift by -origin acts last and takes the parent's world position out again, leaving
        // its turn and scale.
        case TransformInheritance::RotationAndScale:
            return withMatrix(Matrix::CreateTranslation(-origin) * above.matrix * localMatrix_,
                              parent.rotation_, parent.scale_);
        case TransformInheritance::PositionAndRotation:
            return withMatrix(
                Matrix::CreateTranslation(origin) * localMatrix_ * Matrix::CreateRotationZ(above.rotation),
                rotation_ + above.rotation, parent.scale_ * scale_);
    }
    return world_;
}

// An override of UpdateLocalMatrices may pass a scale other than scale_. When that scale changes,
// InvalidateLocalMatrix has to be called, or the old matrix stays in use.
void DisplayNode::RebuildLocalMatrix(Vector2 scale) const {
    if (!localDirty_) return;
    localMatrix_ = Matrix::CreateTransform(position_, rotation_, scale);
    localDirty_ = false;
}

void DisplayNode::InvalidateLocalMatrix() {
    localDirty_ = true;
    InvalidateTransform(true);
}

void DisplayNode::InvalidateTransform(bool notifyParent) {
    // Reading a child's world values refreshes its parent's first, so below a stale node all are stale.
    if (!worldDirty_) {
        worldDirty_ = true;
        // The children are told not to notify upwards, because the node where the change began
        // does that once for the whole subtree.
        for (const DisplayNodePtr& child : children_) child->InvalidateTransform(false);
    }
    inverseDirty_ = true;
    InvalidateBounds(notifyParent);
}

void DisplayNode::InvalidateBounds(bool notifyParent) {
    boundsDirty_ = true;
    InvalidateTotalBounds(notifyParent);
}

void DisplayNode::InvalidateTotalBounds(bool notifyParent) {
    totalBoundsDirty_ = true;
    // With the switch off, total bounds equal a node's own bounds, so no ancestor depends on this
    // one.
    if (notifyParent && parent_ && ChildrenInBounds) parent_->InvalidateTotalBounds(true);
}

void DisplayNode::UpdateWorldDepth(float parentWorldDepth) {
    const float worldDepth = depth_ + parentWorldDepth;
    // An unchanged sum leaves the visible subtree as it is. Otherwise, raising a node from 2 to 4
    // below a top node moves its child of depth 3 from 5 to 7.
    if (worldDepth == worldDepth_) return;
    worldDepth_ = worldDepth;
    for (const DisplayNodePtr& child : children_) {
        if (child->visible_) child->UpdateWorldDepth(worldDepth);
    }
}

}  // namespace engine
