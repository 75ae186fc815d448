/*
 * Answers from the terms and leaderboard services what the player may be offered.
 */
#include "game/services/platform/platform_capabilities.hpp"

#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/services/terms/terms_service.hpp"

namespace game {

bool PlatformCapabilities::IsSocialAvailable() {
    // May be asked before the terms service exists; the answer is then no.
    return TermsService::Instance && TermsService::Instance->IsCriteriaMet();
}

bool PlatformCapabilities::ShowGameServiceSignIn() {
    return LeaderboardService::IsSignInUiEnabled() && IsSocialAvailable();
}

}  // namespace game
