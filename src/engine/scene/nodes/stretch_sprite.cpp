/*
 * Draws a sprite about its centre with a stretch for each axis, cached together with the world
 * transform.
 */
#include "engine/scene/nodes/stretch_sprite.hpp"

#include <stdexcept>

namespace engine {

void StretchSprite::SetStretch(Vector2 stretch) {
    SetRotation(0);
    stretch_ = stretch;
    // Without this, UpdateTransform would return early and keep the old world stretch.
    InvalidateLocalMatrix();
}

Vector2 StretchSprite::GetWorldStretch() const {
    UpdateTransform();
    return worldStretch_;
}

void StretchSprite::Draw(DrawContext& context) {
    if (GetRegion()) DrawRegion(context, *GetRegion(), GetLocalRectangle().GetSize() / 2, GetWorldStretch());
}

void StretchSprite::UpdateTransform() const {
    if (!IsWorldDirty()) return;

    const DisplayNode* parent = GetParent();
    if (dynamic_cast<const StretchSprite*>(parent)) {
        throw std::logic_error("a stretch sprite cannot be the child of another");
    }
    SpriteNode::UpdateTransform();
    const bool inheritsScale = parent && GetTransformInheritance() != TransformInheritance::PositionOnly;
    // The parent's horizontal scale applies to both axes: a stretch of (3, 1) under a scale of 2
    // becomes (6, 2).
    worldStretch_ = inheritsScale ? stretch_ * parent->GetScaleX() : stretch_;
}

}  // namespace engine
