#pragma once

#include "engine/scene/display_node.hpp"
#include "framework/math/color.hpp"

namespace engine {

/// A drawable node with a colour and an opacity. Both take effect at the next draw.
class TintedNode : public DisplayNode {
public:
    Color GetColor() const { return color_; }
    virtual void SetColor(Color color) { color_ = color; }

    float GetAlpha() const { return alpha_; }
    virtual void SetAlpha(float alpha) { alpha_ = alpha; }

    /// What the node draws with: all four channels of the colour times the alpha.
    Color GetTint() const { return color_ * alpha_; }

protected:
    TintedNode() { SetDrawable(true); }

private:
    Color color_ = Color::White;
    float alpha_ = 1;
};

}  // namespace engine
