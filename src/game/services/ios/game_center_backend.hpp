#pragma once

#include <optional>

#include "game/services/ios/game_center_operations.hpp"
#include "game/services/leaderboards/leaderboard_platform.hpp"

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
    Task<> LoadFriendPlayersAsync(TaskSource<> loaded);

    host::GameService& service_;
    GameCenterOperations photos_;
    std::string playerId_;
    std::shared_ptr<host::Modal> pendingSignInView_;
    std::optional<TaskSource<bool>> pendingSignIn_;
    std::optional<TaskSource<>> friendsLoad_;
    bool authenticationPending_ = false;
    bool presentWhenReady_ = false;
    Lifetime lifetime_;
};

}  // namespace game
