#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/toggle_button.hpp"

namespace engine {

class NinePatchSprite;

/// A toggle button on a tinted nine-patch. Being checked does not change its look; subclasses do that.
/// The background keeps the size it was made with; SetSize only changes the tap area around it.
class NinePatchButton : public ToggleButton {
public:
    NinePatchButton();
    NinePatchButton(std::string_view regionName, Color normalColor, Color pressedColor, float width,
                    float height, int border, std::string name = {});

    void SetRegion(TextureRegionPtr region);
    TextureRegionPtr GetRegion() const;
    void SetNormalColor(Color color);
    void SetPressedColor(Color color);

protected:
    NinePatchSprite& GetBackground() const { return *background_; }

    void UpdateVisuals() override;
    void Layout() override;
    void OnOpacityChanged() override;
    UiElementPtr CreateInstance() const override;
    void CopyTo(UiElement& target) const override;

private:
    void CreateBackground(TextureRegionPtr region, float width, float height, int border);

    std::shared_ptr<NinePatchSprite> background_;
    Color normalColor_ = Color::White;
    Color pressedColor_ = Color::White;
};

}  // namespace engine
