/*
 * Passes share requests on to the platform's share object, which is made and started once and then
 * kept. Without one, sharing ends quietly.
 */
#include "game/services/platform/aux_platform_service.hpp"

#include "base/log.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/service_settings.hpp"

namespace game {

void AuxPlatformService::Initialize() {
    if (platform_) return;
    platform_ = PlatformFactory::Current().share.Create();
    if (!platform_) return;
    LogInfo("Sharing goes through the platform's share sheet");
    platform_->Start();
}

std::string AuxPlatformService::GetFixedText() {
    return ServiceSettings::GetStorePageUrl();
}

Task<> AuxPlatformService::ShareAsync(std::string text, std::string link, bool includeScreenshot) {
    // Lets sharing work even before the component was initialized; once there is a platform
    // object, this returns at once.
    Initialize();
    if (!platform_) co_return;
    const Task<> sharing = platform_->ShareAsync(std::move(text), std::move(link), includeScreenshot);
    co_await sharing;
}

}  // namespace game
