/*
 * Keeps one offers wrapper from `Init` to `Close`; outside that span hiding, showing and closing
 * do nothing.
 */
#include "game/services/ios/offers_ios.hpp"

#include "framework/game/game_platform.hpp"

namespace game {

void OffersIOS::Close() {
    if (wrapper_) wrapper_->CloseSession();
    wrapper_.reset();
}

void OffersIOS::Hide() {
    if (wrapper_) wrapper_->Hide();
}

void OffersIOS::Show() {
    if (!wrapper_) return;
    // The bubbles float over everything the game draws.
    framework::OverlayStack* view =
        framework::GamePlatform::Instance ? &framework::GamePlatform::Instance->GetOverlays() : nullptr;
    wrapper_->ShowInView(view, kCorner);
}

wrappers::WuxOffersWrapper* OffersIOS::Init(const std::string& themeName) {
    // While a wrapper exists a further call returns it and ignores the new theme name; `Close`
    // must come first to change the theme.
    if (!wrapper_) wrapper_ = std::make_unique<wrappers::WuxOffersWrapper>(themeName, kOrientationMask);
    return wrapper_.get();
}

}  // namespace game
