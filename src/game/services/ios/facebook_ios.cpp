/*
 * Makes the login wrapper once and passes on its session changes and the game's return to the
 * front.
 */
#include "game/services/ios/facebook_ios.hpp"

#include "game/core/main_game.hpp"
#include "game/services/service_settings.hpp"

namespace game {

void FacebookIOS::Init(const std::string& appId) {
    if (wrapper_) return;
    wrapper_.emplace(ServiceSettings::GetSocialUrl(), appId);
    lifetime_ += wrapper_->FacebookSessionStateChanged().Subscribe([this] { SessionStateChanged.Raise(); });
    lifetime_ += MainGame::Instance->Activated.Subscribe(std::bind_front(&FacebookIOS::OnActivated, this));
    // Raised once by hand, so that subscribers read the state of the new wrapper.
    SessionStateChanged.Raise();
}

void FacebookIOS::OnActivated() {
    wrapper_->HandleApplicationDidBecomeActive();
}

}  // namespace game
