#pragma once

#include <functional>
#include <map>
#include <optional>

#include "game/services/ios/game_center_operations.hpp"
#include "game/services/ios/game_center_player.hpp"
#include "game/services/leaderboards/leaderboard_platform.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"

namespace game {

/// Sign-in, leaderboards, achievements and friends on the host's game service. The sign-in view that the
/// service hands over is kept until the game asks to sign in.
class GameCenterBackend final : public LeaderboardPlatform {
public:
    GameCenterBackend();
    ~GameCenterBackend() override { service_.SetAuthenticateHandler({}); }

    void StartAuthentication() override;
    void StopAuthentication() override { service_.SetAuthenticateHandler({}); }
    Task<bool> SignInAsync() override;
    bool IsAuthenticated() const override { return !playerId_.empty(); }
    std::string GetPlayerId() const override { return playerId_; }
    std::string GetPlayerAlias() const override {
        return IsAuthenticated() ? service_.GetLocalPlayer().alias : "";
    }

    void ShowLeaderboards() override;
    void ShowAchievements() override;
    void ReportScore(const std::string& leaderboardId, std::int64_t value) override;
    void ReportAchievement(const std::string& achievementId) override;

    void LoadFriends() override { lifetime_ += LoadFriendIdsAsync(); }
    /// Calls made during a load share it.
    Task<> LoadFriendPlayers() override;

private:
    GameServicePlayerPtr CreatePlayer(const std::string& id) override;
    void OnAuthenticate(std::shared_ptr<host::Modal> signInView);
    void DescribeTheGame();
    Task<> LoadFriendIdsAsync();
    void OnFriendsLoaded(const std::vector<std::string>& identifiers);
    Task<> LoadFriendPlayersAsync(TaskSource<> loaded);

    /// A friend's best score on one board.
    struct FriendScore {
        std::string playerId;
        std::int64_t value = 0;
    };
    using ScoreSetter = std::function<void(GameServicePlayer&, std::int64_t)>;
    /// The scores of one board, and the field of a friend's record that they go to.
    struct FriendScoreRequest {
        Leaderboard index;
        ScoreSetter setter;
        std::vector<FriendScore> scores;
    };
    /// A board that lists only the given players.
    struct FriendLeaderboard {
        std::string identifier;
        std::vector<std::string> playerIds;
    };

    Task<> LoadFriendScoresAsync(std::vector<std::string> identifiers);
    static FriendLeaderboard CreateFriendLeaderboard(Leaderboard index,
                                                     const std::vector<std::string>& identifiers);
    std::vector<FriendScore> LoadScores(const FriendLeaderboard& board);
    /// Each score goes to the first record of its player; a score of nobody listed is skipped.
    static void DistributeScores(const std::vector<FriendScore>* scores,
                                 const std::vector<std::shared_ptr<GameCenterPlayer>>& records,
                                 const ScoreSetter& setter);

    host::GameService& service_;
    GameCenterOperations photos_;
    std::string playerId_;
    std::shared_ptr<host::Modal> pendingSignInView_;
    std::optional<TaskSource<bool>> pendingSignIn_;
    std::optional<TaskSource<>> friendsLoad_;
    std::vector<std::shared_ptr<GameCenterPlayer>> friends_;
    std::map<std::string, host::ServicePlayer> friendPlayers_;
    bool authenticationPending_ = false;
    bool presentWhenReady_ = false;
    Lifetime lifetime_;
};

}  // namespace game
