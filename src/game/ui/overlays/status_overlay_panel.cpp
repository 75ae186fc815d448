/*
 * Shows a picture over the screen and turns clicks into PictureTapped and CloseTapped, without
 * closing anything itself. The back key raises CloseTapped as well. The close button gets its
 * image when the panel is shown, and Release takes the picture out and disposes its region.
 */
#include "game/ui/overlays/status_overlay_panel.hpp"

#include "base/content_names.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/core/device_info.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/image_element.hpp"

namespace game {

StatusOverlayPanel::StatusOverlayPanel(TextureRegionPtr picture) {
    const Vector2 screen = DeviceInfo::GetScreenSize();
    SetSize(screen);

    tapArea_ = Add<ImageButton>("BreakTapArea");
    tapArea_->SetSize(screen);
    picture_ = Add<ImageElement>("", "BreakPicture");
    picture_->SetRegion(std::move(picture));
    picture_->FitToSize(screen);
    closeButton_ = Add<ImageButton>("BreakClose");

    lifetime_ += tapArea_->Click.Subscribe([this] { PictureTapped.Raise(); });
    lifetime_ += closeButton_->Click.Subscribe([this] { CloseTapped.Raise(); });
    lifetime_ += Shown.Subscribe([this] { DressCloseButton(); });
}

void StatusOverlayPanel::Release() {
    // A second call returns here, because the first one leaves picture_ empty.
    if (!picture_) return;
    // The region is fetched while the element is still held, and disposed only after the element
    // has left the panel, so the panel is not left with a child whose region is gone.
    const TextureRegionPtr region = picture_->GetRegion();
    std::exchange(picture_, nullptr)->SetParent(nullptr);
    if (region) region->Dispose();
}

FocusGrid StatusOverlayPanel::GetGrid() {
    return {{tapArea_}};
}

UiElement* StatusOverlayPanel::GetFocusedElement() {
    return tapArea_.get();
}

bool StatusOverlayPanel::HandleBack() {
    CloseTapped.Raise();
    return true;
}

// The panel may be made while the splash shows, before the atlas with the button's picture is loaded.
void StatusOverlayPanel::DressCloseButton() {
    // This runs at every Shown, but looks the region up only until the button has an image.
    if (closeButton_->GetImage()) return;
    closeButton_->SetImage(EngineServices::TextureAtlasManager->GetRegion("button_close"_region));
}

}  // namespace game
