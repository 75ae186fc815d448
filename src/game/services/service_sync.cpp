/*
 * Starts the social synchronisation and the leaderboard sync, then reports rank and three totals.
 * SocialProfile::Update only starts its work, so the figures describe the progress before any
 * online save replaces it.
 */
#include "game/services/service_sync.hpp"

#include "game/core/game_manager.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/services/social/social_profile.hpp"

namespace game {

void ServiceSync::ReportPlayerState() {
    SocialProfile::Instance->Update();
    LeaderboardService::Instance->Sync();

    FuseService& fuse = *FuseService::Instance;
    fuse.RegisterLevel(ProfileRoot::Ranks().GetCurrent().imageNumber);
    fuse.RegisterCurrency(CurrencyType::Coins, Wallet::Instance->GetPrimary());
    // Progress and play count are no balances, but they go through the same call.
    fuse.RegisterCurrency(CurrencyType::Progress, GameManager::Instance->GetProgressTotal());
    fuse.RegisterCurrency(CurrencyType::LevelsPlayed, GameManager::Instance->GetPlayerStats().playCount);
}

}  // namespace game
