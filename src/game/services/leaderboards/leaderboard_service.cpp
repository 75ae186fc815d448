/*
 * Sends the player's scores and achievements to the platform's game service and passes its sign-in
 * state on to the game. Each authentication answer and each change of the GameManager runs
 * CatchUp, which sends everything once when the player id differs from the last one it saw; Sync
 * sends the scores alone and may be called at other times. Without a platform object, the calls
 * that need one do nothing or give an empty, null or anonymous result.
 */
#include "game/services/leaderboards/leaderboard_service.hpp"

#include "game/core/game_manager.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/text_tables.hpp"
#include "game/services/platform/platform_factory.hpp"

namespace game {

void LeaderboardService::Initialize() {
    if (platform_) return;
    platform_ = PlatformFactory::Current().leaderboards.Create();
    if (!platform_) return;

    // Subscribed before StartAuthentication, so that an answer raised during that call is not
    // missed.
    lifetime_ += platform_->PlayerChanged.Subscribe([this] {
        CatchUp();
        StateChanged.Raise();
    });
    // Gives CatchUp another chance when the player signed in before the save was loaded.
    lifetime_ += GameManager::Instance->Changed.Subscribe([this] { CatchUp(); });
    platform_->StartAuthentication();
}

void LeaderboardService::Dispose() {
    lifetime_.Clear();
    // The move leaves platform_ null before StopAuthentication runs, so a callback from it already
    // finds nobody authenticated.
    if (const auto platform = std::move(platform_)) platform->StopAuthentication();
}

std::optional<std::string> LeaderboardService::FindLeaderboardId(Leaderboard board) {
    // The enum's value is the index into the table, so the numbers in Leaderboard must keep to the
    // table's order.
    std::string id = TextTables::BuildLookup()[static_cast<int>(board)];
    if (id.empty()) return std::nullopt;
    return id;
}

Task<> LeaderboardService::SignInAsync() {
    if (!platform_ || IsAuthenticated()) co_return;
    const Task<bool> signingIn = platform_->SignInAsync();
    co_await signingIn;
}

std::string LeaderboardService::GetPlayerId() const {
    return platform_ ? platform_->GetPlayerId() : std::string();
}

GameServicePlayerPtr LeaderboardService::GetLocalPlayer() {
    return platform_ ? platform_->GetCurrentPlayerRecord() : nullptr;
}

GameServicePlayerPtr LeaderboardService::GetPlayer(const std::string& id) {
    return platform_ ? platform_->GetPlayer(id) : std::make_shared<GameServicePlayer>();
}

void LeaderboardService::Sync() {
    if (!IsAuthenticated() || !SaveCoordinator::Instance->IsLoaded()) return;
    GameManager& manager = *GameManager::Instance;
    const std::pair<Leaderboard, int> scores[] = {
        {Leaderboard::TotalScore, manager.GetTotalScore()},
        {Leaderboard::CompletedLevels, manager.GetLevelProgress().GetCompletedCount()},
        {Leaderboard::PerfectLevels, manager.GetProgressTotal()},
        {Leaderboard::Rank, ProfileRoot::Ranks().GetCurrent().imageNumber},
    };
    for (const auto& [board, score] : scores) {
        if (const auto id = FindLeaderboardId(board)) platform_->ReportScore(*id, score);
    }
}

void LeaderboardService::ReportAchievement(const std::string& platformId) {
    if (IsAuthenticated() && !platformId.empty()) platform_->ReportAchievement(platformId);
}

void LeaderboardService::ShowLeaderboards() {
    // The scores go out first, so that they are submitted before the board opens.
    Sync();
    if (IsAuthenticated()) platform_->ShowLeaderboards();
}

void LeaderboardService::ShowAchievements() {
    if (IsAuthenticated()) platform_->ShowAchievements();
}

// Once for each sign-in, as soon as there is both a player and a loaded save.
void LeaderboardService::CatchUp() {
    if (!SaveCoordinator::Instance->IsLoaded()) return;
    const std::string playerId = GetPlayerId();
    // The id is recorded only after the check for a loaded save; otherwise an early call would use
    // up the catch-up. Signing out records the empty id: "a", "a" sends once, while "a", "", "a"
    // sends again for the second sign-in.
    if (std::exchange(caughtUpPlayerId_, playerId) == playerId) return;

    Sync();
    for (const AchievementDefinition& achievement : ProfileRoot::Achievements().GetAchievements()) {
        if (achievement.isCompleted) ReportAchievement(achievement.platformId);
    }
}

}  // namespace game
