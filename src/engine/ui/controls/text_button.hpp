#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/captioned_control.hpp"

namespace engine {

class NinePatchSprite;

/// A button with a tinted nine-patch background and an optional caption. The background keeps the size it
/// was made with; SetSize only changes the tap area around it.
class TextButton : public CaptionedControl {
public:
    TextButton();
    TextButton(std::string_view regionName, Color normalColor, Color pressedColor, float width, float height,
               int border, std::string name = {});
    TextButton(std::string_view regionName, Color normalColor, Color pressedColor, float width, float height,
               int border, std::string_view textKey, std::string_view fontName, std::string name = {});

    void SetRegion(TextureRegionPtr region) { ShowPicture(region); }
    TextureRegionPtr GetRegion() const;
    /// Tints the background at once, whatever the state.
    void SetNormalColor(Color color);
    void SetPressedColor(Color color) { pressedColor_ = color; }
    Color GetNormalColor() const { return normalColor_; }
    Color GetPressedColor() const { return pressedColor_; }

protected:
    NinePatchSprite& GetBackground() const;

    void UpdateVisuals() override;
    void Layout() override;
    UiElementPtr CreateInstance() const override;
    void CopyTo(UiElement& target) const override;

private:
    Color normalColor_ = Color::White;
    Color pressedColor_ = Color::White;
};

}  // namespace engine
