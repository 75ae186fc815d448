/*
 * Tries the social user, then the leaderboard player, and falls back to one anonymous record. That
 * record is shared by all fallback calls, so renaming it also changes what earlier callers hold.
 */
#include "game/services/player_identity_service.hpp"

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/services/social/social_profile.hpp"

namespace game {

GameServicePlayerPtr PlayerIdentityService::GetCurrent() {
    if (SocialProfile::Instance->HasUser()) return SocialProfile::Instance->GetLocalUser();
    if (auto player = LeaderboardService::Instance->GetLocalPlayer()) return player;
    anonymous_->SetDisplayName(Translate("You"_text));  // the language may have changed
    return anonymous_;
}

}  // namespace game
