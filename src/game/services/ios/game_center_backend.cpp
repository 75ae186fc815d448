/*
 * Signs the player in to the host's game service, shows its boards and achievements, and gathers
 * the friends with their scores. Each answer of the service arrives in OnAuthenticate, which sets
 * playerId_; that string alone decides whether a player counts as signed in. A sign-in needs both
 * the service's view and the game's wish to show it, and whichever comes first is remembered.
 * Friends are loaded in stages, ids, players and then scores, and the sign-in is tested again
 * after the waits, as it may have changed.
 */
#include "game/services/ios/game_center_backend.hpp"

#include <algorithm>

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

// The enumerator's value is also the row of the board's title in the main text table, so the two
// must keep the same order. A board without an id is described with an empty one.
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

// The service is held by reference: the host must exist by now, and its service must outlive this
// object, whose destructor still calls it.
GameCenterBackend::GameCenterBackend() : service_(host::Host::Instance->GetGameService()) {}

void GameCenterBackend::StartAuthentication() {
    // While an answer is awaited a second call does nothing. The flag is set before the handler is
    // installed, so that even an immediate answer would clear it.
    if (std::exchange(authenticationPending_, true)) return;
    // The handler captures a bare this, which is why the destructor takes it off the service
    // again.
    service_.SetAuthenticateHandler(
        [this](std::shared_ptr<host::Modal> view) { OnAuthenticate(std::move(view)); });
}

// Compares the player now signed in with the one in playerId_, then decides what becomes of the
// view. PlayerChanged is raised at the end of every answer, even if the player is the same.
void GameCenterBackend::OnAuthenticate(std::shared_ptr<host::Modal> signInView) {
    authenticationPending_ = false;
    const std::string signedIn = service_.IsAuthenticated() ? service_.GetLocalPlayer().id : "";
    const bool wasAuthenticated = IsAuthenticated();
    if (!signedIn.empty() && wasAuthenticated) {
        if (signedIn == playerId_) {
            LogInfo("The game service's player {} is still signed in", playerId_);
        } else {
            LogInfo("The game service's player {} has made way for {}", playerId_, signedIn);
            // When one player replaces another, subscribers first see a signed-out state. Going
            // from "a" to "b" raises PlayerChanged twice, once with an empty id and once with "b".
            playerId_.clear();
            PlayerChanged.Raise({});
        }
    } else if (!signedIn.empty()) {
        LogInfo("The game service's player {} is signed in", signedIn);
    } else {
        LogInfo("No player is signed in to the game service{}", wasAuthenticated ? "" : ", nor was before");
    }
    playerId_ = signedIn;

    // The wish to see the view holds for one answer and is used up here. A view that is wanted is
    // presented, one that is not is kept for SignInAsync, and an answer without a view ends the
    // sign-in that is waiting.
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

// Ends at once with false if a sign-in is waiting already, if a player is signed in, or if there
// is neither a kept view nor an answer to wait for. Otherwise the task stays open until
// OnAuthenticate gets an answer without a view.
Task<bool> GameCenterBackend::SignInAsync() {
    const TaskSource<bool> ended;
    if (pendingSignIn_ || IsAuthenticated() || (!authenticationPending_ && !pendingSignInView_)) {
        ended.SetResult(false);
        return ended.GetTask();
    }
    // Stored before the view is presented, so that an answer finds the waiting sign-in. The stored
    // source and the local one stand for the same task.
    pendingSignIn_ = ended;
    if (pendingSignInView_) {
        presentWhenReady_ = false;
        // The exchange empties the member, so one view is presented only once.
        host::Host::Instance->GetModals().Present(std::exchange(pendingSignInView_, nullptr));
    } else {
        presentWhenReady_ = true;  // the next answer of the service brings the view
    }
    return ended.GetTask();
}

GameServicePlayerPtr GameCenterBackend::CreatePlayer(const std::string& id) {
    // The test for a signed-in player matters: without it an empty id would equal the empty
    // playerId_ and pass for the local player.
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
    // The best scores of three boards come from the current levels and ranks and follow their
    // changes; with 12 ranks the Rank board gets 12. TotalScore's is a constant, to be adjusted by
    // hand.
    service_.Describe({DescribeBoard(Leaderboard::TotalScore, kCareerScore),
                       DescribeBoard(Leaderboard::CompletedLevels, levels),
                       DescribeBoard(Leaderboard::PerfectLevels, ProfileRoot::Ranks().GetTopThreshold() / 2),
                       DescribeBoard(Leaderboard::Rank, std::ssize(ProfileRoot::Ranks().GetRanks()))},
                      std::move(achievements));
}

void GameCenterBackend::ShowLeaderboards() {
    if (!IsAuthenticated()) return;
    // Described anew at each showing, so the service has the present titles and limits before its
    // view opens.
    DescribeTheGame();
    service_.ShowLeaderboards();
}

void GameCenterBackend::ShowAchievements() {
    if (!IsAuthenticated()) return;
    DescribeTheGame();
    service_.ShowAchievements();
}

void GameCenterBackend::ReportScore(const std::string& leaderboardId, std::int64_t value) {
    // A refusal is logged and goes no further: the caller is not told, and nothing is tried again
    // here.
    if (!service_.ReportScore(leaderboardId, value))
        LogWarning("The score for {} was not taken", leaderboardId);
}

void GameCenterBackend::ReportAchievement(const std::string& achievementId) {
    LogInfo("Reporting the achievement {}", achievementId);
    if (!service_.ReportAchievement(achievementId))
        LogWarning("The achievement {} was not taken", achievementId);
}

Task<> GameCenterBackend::LoadFriendIdsAsync() {
    OnFriendsLoaded(co_await service_.LoadFriendIdsAsync());
}

void GameCenterBackend::OnFriendsLoaded(const std::vector<std::string>& identifiers) {
    FriendIdsLoaded.Raise(identifiers);
}

Task<> GameCenterBackend::LoadFriendPlayers() {
    // A new source is made when there was no load yet or the last one has completed. The coroutine
    // gets its own copy of the source, and callers during the load get the task of the same one.
    if (!friendsLoad_ || friendsLoad_->IsCompleted())
        lifetime_ += LoadFriendPlayersAsync(friendsLoad_.emplace());
    return friendsLoad_->GetTask();
}

// Without a signed-in player the service is not asked at all, and without friends the second
// request is left out. Both cases end as an empty load.
Task<> GameCenterBackend::LoadFriendPlayersAsync(TaskSource<> loaded) {
    std::vector<host::ServicePlayer> players;
    if (IsAuthenticated()) {
        const std::vector<std::string> ids = co_await service_.LoadFriendIdsAsync();
        LogCount("friends", ids.size());
        if (!ids.empty()) {
            players = co_await service_.LoadPlayersAsync(ids);
            LogCount("friends' players", players.size());
        }
    }
    // The player may have signed out while the friends were on their way.
    if (players.empty() || !IsAuthenticated()) {
        // Here the task ends before the event is raised; after a full load the event comes first.
        loaded.SetResult();
        FriendPlayersLoaded.Raise(NoPlayers());
        co_return;
    }

    // The former friends stay until new ones have arrived. The two containers are filled together:
    // friends_ has the records handed out to the game, friendPlayers_ the host's own data, which
    // LoadScores needs to ask for a score.
    friends_.clear();
    friendPlayers_.clear();
    std::vector<std::string> identifiers;
    for (const host::ServicePlayer& player : players) {
        friends_.push_back(std::make_shared<GameCenterPlayer>(player.id, player, false));
        friendPlayers_.emplace(player.id, player);
        identifiers.push_back(player.id);
    }
    co_await LoadFriendScoresAsync(std::move(identifiers));
    loaded.SetResult();
}

Task<> GameCenterBackend::LoadFriendScoresAsync(std::vector<std::string> identifiers) {
    // Each request ties a board to a fixed place in a record's scores: Rank to 0, PerfectLevels to
    // 1 and Spare to 2. Readers of that array depend on this order.
    std::vector<FriendScoreRequest> requests = {
        {Leaderboard::Rank,
         [](GameServicePlayer& record, std::int64_t value) { record.scores[0] = SaturateToInt(value); }},
        {Leaderboard::PerfectLevels,
         [](GameServicePlayer& record, std::int64_t value) { record.scores[1] = SaturateToInt(value); }},
        {Leaderboard::Spare,
         [](GameServicePlayer& record, std::int64_t value) { record.scores[2] = SaturateToInt(value); }},
    };
    // A board without an id is not asked for, and its place in the records keeps the value they
    // were made with.
    std::erase_if(requests, [](const FriendScoreRequest& request) {
        return !LeaderboardService::FindLeaderboardId(request.index);
    });
    DescribeTheGame();
    for (FriendScoreRequest& request : requests)
        request.scores = LoadScores(CreateFriendLeaderboard(request.index, identifiers));

    if (!IsAuthenticated()) {
        FriendPlayersLoaded.Raise(PlayerList());
        co_return;
    }
    for (const FriendScoreRequest& request : requests)
        DistributeScores(&request.scores, friends_, request.setter);
    FriendPlayersLoaded.Raise(PlayerList(friends_.begin(), friends_.end()));
}

GameCenterBackend::FriendLeaderboard GameCenterBackend::CreateFriendLeaderboard(
    Leaderboard index, const std::vector<std::string>& identifiers) {
    // LoadFriendScoresAsync has already dropped the boards without an id, so its calls do not
    // reach the empty fallback.
    return {LeaderboardService::FindLeaderboardId(index).value_or(""), identifiers};
}

// The host keeps every player's best score, so a friend board's scores are read at once.
std::vector<GameCenterBackend::FriendScore> GameCenterBackend::LoadScores(const FriendLeaderboard& board) {
    std::vector<FriendScore> scores;
    for (const std::string& id : board.playerIds) {
        const auto player = friendPlayers_.find(id);
        if (player == friendPlayers_.end()) continue;
        // A friend without a score on this board is left out, not entered as 0.
        if (const auto value = service_.GetScore(board.identifier, player->second))
            scores.push_back({id, *value});
    }
    return scores;
}

void GameCenterBackend::DistributeScores(const std::vector<FriendScore>* scores,
                                         const std::vector<std::shared_ptr<GameCenterPlayer>>& records,
                                         const ScoreSetter& setter) {
    // Null counts as no scores, and the records keep what they have.
    if (!scores) return;
    for (const FriendScore& score : *scores) {
        const auto record = std::ranges::find(records, score.playerId, &GameCenterPlayer::GetId);
        if (record != records.end()) setter(**record, score.value);
    }
}

}  // namespace game
