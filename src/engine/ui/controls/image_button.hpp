#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/captioned_control.hpp"

namespace engine {

/// A button drawn from atlas regions. Without any it is an invisible tap area of the size it is given.
class ImageButton : public CaptionedControl {
public:
    explicit ImageButton(std::string name = {});
    /// An empty pressed image means the normal one, tinted grey.
    ImageButton(std::string_view image, std::string_view pressedImage, std::string name = {});
    ImageButton(std::string_view image, std::string_view pressedImage, std::string_view textKey,
                std::string_view fontName, std::string name = {});

    void SetImage(TextureRegionPtr region);
    const TextureRegionPtr& GetImage() const { return image_; }
    /// These two take effect at the next change of state.
    void SetPressedImage(TextureRegionPtr region) { pressedImage_ = std::move(region); }
    void SetDisabledImage(TextureRegionPtr region) { disabledImage_ = std::move(region); }
    const TextureRegionPtr& GetPressedImage() const { return pressedImage_; }
    const TextureRegionPtr& GetDisabledImage() const { return disabledImage_; }

    float GetScale() const override;
    /// Unlike other elements the button changes its size with its scale, keeping its top-left corner.
    void SetScale(float scale) override;

protected:
    void UpdateVisuals() override;
    void Layout() override;
    UiElementPtr CreateInstance() const override;
    void CopyTo(UiElement& target) const override;

private:
    TextureRegionPtr image_;
    TextureRegionPtr pressedImage_;
    TextureRegionPtr disabledImage_;
};

}  // namespace engine
