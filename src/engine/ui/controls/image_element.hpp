#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/texture_region.hpp"
#include "engine/ui/controls/control_style.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

class SpriteNode;

/// Shows one region, centred and tinted with the element's colour. It never blocks a touch, and SetSize
/// does not stretch the picture: use FitToSize.
class ImageElement : public UiElement {
public:
    /// Takes the region's size. An empty region name shows nothing.
    explicit ImageElement(std::string_view regionName = {}, std::string name = {});

    /// The element takes the new region's size, unless its size is fixed (the picture is then scaled to fit)
    /// or it was sized by hand while it had no region. Null hides the picture.
    void SetRegion(TextureRegionPtr region);
    /// SetRegion with the atlas region of that name.
    void SetRegionByName(std::string_view regionName) { SetRegion(FindRegion(regionName)); }
    const TextureRegionPtr& GetRegion() const { return region_; }

    /// Fixes the size for good and scales this and every later picture to fit inside it.
    void FitToSize(float width, float height);
    void FitToSize(Vector2 size) { FitToSize(size.x, size.y); }
    /// Fixes the present size. False does nothing: a fixed size stays fixed.
    void SetFixedSize(bool fixed);
    bool IsFixedSize() const { return fixedSize_; }

    void SetDisabledColor(Color color) { disabledColor_ = color; }
    Color GetDisabledColor() const { return disabledColor_; }
    SpriteNode& GetSpriteNode() const { return *sprite_; }

protected:
    void OnOpacityChanged() override;
    void OnColorChanged() override;
    void OnEnabledChanged() override;
    UiElementPtr CreateInstance() const override;
    void CopyTo(UiElement& target) const override;

private:
    void ScaleToFit();

    TextureRegionPtr region_;
    std::shared_ptr<SpriteNode> sprite_;
    Color disabledColor_ = kControlGrey;
    bool fixedSize_ = false;
};

}  // namespace engine
