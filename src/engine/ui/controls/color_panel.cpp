/*
 * Draws an element as one plain rectangle by passing each change of size, colour, opacity and
 * visibility on to the node. A node put in with SetRectangle receives nothing until the next such
 * change.
 */
#include "engine/ui/controls/color_panel.hpp"

#include "engine/scene/nodes/rectangle_node.hpp"

namespace engine {

ColorPanel::ColorPanel(std::string name)
    : UiElement(std::move(name)), rectangle_(AddNode<RectangleNode>(GetColor())) {}

void ColorPanel::OnSizeChanged() {
    rectangle_->SetSize(GetWidth(), GetHeight());
}

void ColorPanel::OnColorChanged() {
    rectangle_->SetColor(GetColor());
}

void ColorPanel::OnOpacityChanged() {
    UiElement::OnOpacityChanged();
    rectangle_->SetAlpha(GetEffectiveOpacity());
}

void ColorPanel::OnVisibilityChanged() {
    rectangle_->SetVisible(IsVisible());
}

UiElementPtr ColorPanel::CreateInstance() const {
    return std::make_shared<ColorPanel>();
}

}  // namespace engine
