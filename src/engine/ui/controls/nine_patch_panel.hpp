#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/texture_region.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

class NinePatchSprite;

/// A nine-patch in the element's colour that always covers the element. It never blocks a touch.
class NinePatchPanel : public UiElement {
public:
    NinePatchPanel();
    NinePatchPanel(std::string_view regionName, float width, float height, int border, Color color,
                   std::string name = {});

    void SetupBackground(float width, float height, int border);
    void SetRegion(TextureRegionPtr region);
    TextureRegionPtr GetRegion() const;

protected:
    void OnSizeChanged() override;
    void OnColorChanged() override;
    void OnOpacityChanged() override;
    UiElementPtr CreateInstance() const override;
    void CopyTo(UiElement& target) const override;

private:
    std::shared_ptr<NinePatchSprite> background_;
};

}  // namespace engine
