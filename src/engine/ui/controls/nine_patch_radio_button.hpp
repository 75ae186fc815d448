#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/nine_patch_button.hpp"

namespace engine {

/// A nine-patch radio button. While checked, a copy of its background in the overlay colour covers it.
class NinePatchRadioButton : public NinePatchButton {
public:
    NinePatchRadioButton();
    NinePatchRadioButton(std::string_view regionName, Color normalColor, Color pressedColor,
                         Color overlayColor, float width, float height, int border, std::string name = {});

    void UncheckSiblings() { UncheckSiblingsOfType<NinePatchRadioButton>(); }

protected:
    bool CanToggle() const override { return !IsChecked(); }
    void OnCheckedChanged() override;
    void Layout() override;
    void OnOpacityChanged() override;
    UiElementPtr CreateInstance() const override;
    void CopyTo(UiElement& target) const override;

private:
    void CreateOverlay();
    void MatchOverlayToBackground();

    std::shared_ptr<NinePatchSprite> overlay_;
};

}  // namespace engine
