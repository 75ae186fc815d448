/*
 * Declares a check box that holds its normal and pressed regions itself but leaves the mark's
 * region to the mark's node. The image setters differ in effect: a new normal image is shown and
 * laid out at once, a pressed one is only stored.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/toggle_button.hpp"

namespace engine {

/// A toggle button drawn from atlas regions, with a mark laid over it while checked.
class CheckBox : public ToggleButton {
public:
    explicit CheckBox(std::string name = {});
    CheckBox(std::string_view image, std::string_view pressedImage, std::string name);
    CheckBox(std::string_view image, std::string_view pressedImage, std::string_view checkMarkImage,
             std::string name);

    void SetImage(TextureRegionPtr region);
    const TextureRegionPtr& GetImage() const { return image_; }
    // Does not redraw; the region is used from the next UpdateVisuals on.
    void SetPressedImage(TextureRegionPtr region) { pressedImage_ = std::move(region); }
    const TextureRegionPtr& GetPressedImage() const { return pressedImage_; }
    void SetCheckMarkImage(TextureRegionPtr region);
    TextureRegionPtr GetCheckMarkImage() const;

protected:
    void UpdateVisuals() override;
    void Layout() override;
    void OnCheckedChanged() override;
    void OnOpacityChanged() override;
    UiElementPtr CreateInstance() const override;
    void CopyTo(UiElement& target) const override;

private:
    // Must stay declared before `checkMark_`, which the constructor creates as a child of this
    // node.
    std::shared_ptr<SpriteNode> button_;
    std::shared_ptr<SpriteNode> checkMark_;
    TextureRegionPtr image_;
    TextureRegionPtr pressedImage_;
};

}  // namespace engine
