#pragma once

#include "engine/scene/nodes/sprite_node.hpp"

namespace engine {

/// A centred, untrimmed sprite whose stretch takes the place of its scale.
/// It cannot be the child of another one, whose plain scale would mean nothing to it.
class StretchSprite : public SpriteNode {
public:
    using SpriteNode::SpriteNode;

    Vector2 GetStretch() const { return stretch_; }
    /// Also sets the rotation to 0.
    void SetStretch(Vector2 stretch);

    /// The stretch times the parent's own horizontal scale, unless only its position is inherited.
    Vector2 GetWorldStretch() const;

    void Draw(DrawContext& context) override;

protected:
    void UpdateTransform() const override;
    void UpdateLocalMatrices() const override { RebuildLocalMatrix(stretch_); }

private:
    Vector2 stretch_ = Vector2::One;
    mutable Vector2 worldStretch_;
};

}  // namespace engine
