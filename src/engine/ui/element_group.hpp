#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_element.hpp"

namespace engine {

/// A layer of the UI host, and so the root element of a scene. Besides its children it keeps two stacks of
/// open popups; those of the top-most stack stay above the others whatever the order of showing.
class ElementGroup : public UiElement {
public:
    using UiElement::UiElement;

    /// Whether the element is the top of either stack, and so may be closed.
    bool IsTop(ElementRef element) const;
    /// Whether the element is open anywhere in either stack.
    bool IsStacked(ElementRef element) const;
    /// The open popup that has the input (`preferTopMost`), or the top of the normal stack. Null if none.
    UiElement* GetTop(bool preferTopMost = true) const;

    void Push(UiElementPtr element, bool topMost);
    void Pop(ElementRef element);

    /// Gives the children and then the popups the depths above `start`; returns the layer's span.
    float AssignDepths(float start);

protected:
    float ComputeDepthSpan() override;
    UiElementPtr CreateInstance() const override;

private:
    std::vector<UiElementPtr> normalStack_;
    std::vector<UiElementPtr> topMostStack_;
    float assignedStart_ = 0;
};

}  // namespace engine
