#pragma once

#include <memory>
#include <string>

#include "engine/ui/ui_element.hpp"

namespace engine {

/// Fills its rectangle with its colour. It never blocks a touch.
class ColorPanel : public UiElement {
public:
    explicit ColorPanel(std::string name = {});

    RectangleNode& GetRectangle() const { return *rectangle_; }
    /// Makes the panel drive another node from now on; attaching it is up to the caller.
    void SetRectangle(std::shared_ptr<RectangleNode> rectangle) { rectangle_ = std::move(rectangle); }

protected:
    void OnSizeChanged() override;
    void OnColorChanged() override;
    void OnOpacityChanged() override;
    void OnVisibilityChanged() override;
    UiElementPtr CreateInstance() const override;

private:
    std::shared_ptr<RectangleNode> rectangle_;
};

}  // namespace engine
