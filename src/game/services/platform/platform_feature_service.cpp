/*
 * Forwards a vibration to a platform object created once, and only while that object reports
 * itself available and the player's feature switch is on.
 */
#include "game/services/platform/platform_feature_service.hpp"

#include "game/core/game_manager.hpp"
#include "game/services/platform/platform_factory.hpp"

namespace game {

void PlatformFeatureService::Initialize() {
    if (!platform_) platform_ = PlatformFactory::Current().vibration.Create();
}

void PlatformFeatureService::Vibrate() {
    if (IsAvailable() && GameManager::Instance->GetSettings().featureSwitch) platform_->Vibrate();
}

}  // namespace game
