#pragma once

#include <memory>

#include "engine/content/texture_region.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageButton;
class ImageElement;
}  // namespace engine

namespace game {

/// A picture as large as fits the screen, with a close button. Its creator shows, closes and releases it.
class StatusOverlayPanel final : public UiElement, public IFocusGrid, public IBackHandler {
public:
    explicit StatusOverlayPanel(TextureRegionPtr picture);

    /// A tap anywhere but on the close button.
    Event<> PictureTapped;
    Event<> CloseTapped;

    ImageButton& GetTapArea() const { return *tapArea_; }
    /// Disposes the picture's region.
    void Release();

    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;
    bool HandleBack() override;

private:
    void DressCloseButton();

    std::shared_ptr<ImageButton> tapArea_;
    std::shared_ptr<ImageElement> picture_;
    std::shared_ptr<ImageButton> closeButton_;
};

}  // namespace game
