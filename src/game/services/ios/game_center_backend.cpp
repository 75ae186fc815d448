#include "game/services/ios/game_center_backend.hpp"

#include "base/saturate.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/text_tables.hpp"
#include "game/services/ios/game_center_player.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"

namespace game {
namespace {

/// Roughly the coins that the whole career pays.
constexpr std::int64_t kCareerScore = 1'200'000;

/// The boards whose scores fill a friend's record, in its order.
constexpr Leaderboard kFriendBoards[] = {Leaderboard::Rank, Leaderboard::PerfectLevels, Leaderboard::Spare};

host::BoardDescription DescribeBoard(Leaderboard board, std::int64_t bestScore) {
    // The table is made anew at each call, so the record is taken by value.
    const TextRecord record = TextTables::Main().at(static_cast<std::size_t>(board));
    return {LeaderboardService::FindLeaderboardId(board).value_or(""), record.GetTitle(), bestScore};
}

void LogCount(std::string_view what, std::size_t count) {
    if (count == 0) {
        LogInfo("The game service found no {}", what);
    } else {
        LogInfo("The game service found {} {}", count, what);
    }
}

}  // namespace

GameCenterBackend::GameCenterBackend() : service_(host::Host::Instance->GetGameService()) {}

void GameCenterBackend::StartAuthentication() {
    if (std::exchange(authenticationPending_, true)) return;
    service_.SetAuthenticateHandler(
        [this](std::shared_ptr<host::Modal> view) { OnAuthenticate(std::move(view)); });
}

void GameCenterBackend::OnAuthenticate(std::shared_ptr<host::Modal> signInView) {
    authenticationPending_ = false;
    const std::string signedIn = service_.IsAuthenticated() ? service_.GetLocalPlayer().id : "";
    const bool wasAuthenticated = IsAuthenticated();
    if (!signedIn.empty() && wasAuthenticated) {
        if (signedIn == playerId_) {
            LogInfo("The game service's player {} is still signed in", playerId_);
        } else {
            LogInfo("The game service's player {} has made way for {}", playerId_, signedIn);
            playerId_.clear();
            PlayerChanged.Raise({});
        }
    } else if (!signedIn.empty()) {
        LogInfo("The game service's player {} is signed in", signedIn);
    } else {
        LogInfo("No player is signed in to the game service{}", wasAuthenticated ? "" : ", nor was before");
    }
    playerId_ = signedIn;

    const bool wanted = std::exchange(presentWhenReady_, false);
    if (signInView && wanted) {
        host::Host::Instance->GetModals().Present(std::move(signInView));
    } else if (signInView) {
        pendingSignInView_ = std::move(signInView);
    } else if (const auto signIn = std::exchange(pendingSignIn_, std::nullopt)) {
        signIn->SetResult(false);
    }
    PlayerChanged.Raise({});
}

Task<bool> GameCenterBackend::SignInAsync() {
    const TaskSource<bool> ended;
    if (pendingSignIn_ || IsAuthenticated() || (!authenticationPending_ && !pendingSignInView_)) {
        ended.SetResult(false);
        return ended.GetTask();
    }
    pendingSignIn_ = ended;
    if (pendingSignInView_) {
        presentWhenReady_ = false;
        host::Host::Instance->GetModals().Present(std::exchange(pendingSignInView_, nullptr));
    } else {
        presentWhenReady_ = true;  // the next answer of the service brings the view
    }
    return ended.GetTask();
}

GameServicePlayerPtr GameCenterBackend::CreatePlayer(const std::string& id) {
    const bool isLocal = IsAuthenticated() && id == playerId_;
    return std::make_shared<GameCenterPlayer>(
        id, isLocal ? std::optional(service_.GetLocalPlayer()) : std::nullopt, isLocal);
}

// A real service is told this by the publisher. Ours learns it from the game.
void GameCenterBackend::DescribeTheGame() {
    const int levels = ProfileRoot::Levels().GetLevelCount();
    std::vector<host::AchievementDescription> achievements;
    for (const AchievementDefinition& achievement : ProfileRoot::Achievements().GetAchievements()) {
        achievements.push_back({achievement.platformId, achievement.captionKey, achievement.detailKey});
    }
    service_.Describe({DescribeBoard(Leaderboard::TotalScore, kCareerScore),
                       DescribeBoard(Leaderboard::CompletedLevels, levels),
                       DescribeBoard(Leaderboard::PerfectLevels, ProfileRoot::Ranks().GetTopThreshold() / 2),
                       DescribeBoard(Leaderboard::Rank, std::ssize(ProfileRoot::Ranks().GetRanks()))},
                      std::move(achievements));
}

void GameCenterBackend::ShowLeaderboards() {
    if (!IsAuthenticated()) return;
    DescribeTheGame();
    service_.ShowLeaderboards();
}

void GameCenterBackend::ShowAchievements() {
    if (!IsAuthenticated()) return;
    DescribeTheGame();
    service_.ShowAchievements();
}

void GameCenterBackend::ReportScore(const std::string& leaderboardId, std::int64_t value) {
    if (!service_.ReportScore(leaderboardId, value))
        LogWarning("The score for {} was not taken", leaderboardId);
}

void GameCenterBackend::ReportAchievement(const std::string& achievementId) {
    LogInfo("Reporting the achievement {}", achievementId);
    if (!service_.ReportAchievement(achievementId))
        LogWarning("The achievement {} was not taken", achievementId);
}

Task<> GameCenterBackend::LoadFriendIdsAsync() {
    const std::vector<std::string> ids = co_await service_.LoadFriendIdsAsync();
    FriendIdsLoaded.Raise(ids);
}

Task<> GameCenterBackend::LoadFriendPlayers() {
    if (!friendsLoad_ || friendsLoad_->IsCompleted())
        lifetime_ += LoadFriendPlayersAsync(friendsLoad_.emplace());
    return friendsLoad_->GetTask();
}

Task<> GameCenterBackend::LoadFriendPlayersAsync(TaskSource<> loaded) {
    std::vector<host::ServicePlayer> players;
    if (IsAuthenticated()) {
        const std::vector<std::string> ids = co_await service_.LoadFriendIdsAsync();
        LogCount("friends", ids.size());
        if (!ids.empty()) {
            players = co_await service_.LoadPlayersAsync(ids);
            LogCount("friends' players", players.size());
        }
        DescribeTheGame();
    }
    // The player may have signed out while the friends were on their way.
    if (!IsAuthenticated()) players.clear();

    PlayerList friends;
    for (const host::ServicePlayer& player : players) {
        GameServicePlayer& record =
            *friends.emplace_back(std::make_shared<GameCenterPlayer>(player.id, player, false));
        for (std::size_t field = 0; field < std::size(kFriendBoards); ++field) {
            const auto boardId = LeaderboardService::FindLeaderboardId(kFriendBoards[field]);
            if (boardId)
                record.scores[field] = SaturateToInt(service_.GetScore(*boardId, player).value_or(0));
        }
    }
    loaded.SetResult();
    FriendPlayersLoaded.Raise(friends.empty() ? NoPlayers() : friends);
}

}  // namespace game
