#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/lifetime.hpp"
#include "game/core/passive_component.hpp"
#include "game/services/leaderboards/leaderboard_platform.hpp"

namespace game {

enum class Leaderboard { TotalScore = 0, CompletedLevels = 1, PerfectLevels = 2, Rank = 3, Spare = 4 };

/// Leaderboards and achievements. What is earned while signed out is sent at the next sign-in.
class LeaderboardService final : public PassiveComponent<LeaderboardService> {
public:
    explicit LeaderboardService(Game& game) : PassiveComponent(game) {}

    void Initialize() override;
    void Dispose() override;

    /// The platform's name for a board; nothing for one that it does not have.
    static std::optional<std::string> FindLeaderboardId(Leaderboard board);
    /// Whether the game draws sign-in buttons of its own. Signing in does not depend on it.
    static constexpr bool IsSignInUiEnabled() { return false; }

    /// Raised when the player may have signed in or out.
    Event<> StateChanged;

    /// Ends when the player has signed in or declined; ask IsAuthenticated which.
    Task<> SignInAsync();
    bool IsAuthenticated() const { return platform_ && platform_->IsAuthenticated(); }
    /// Empty when nobody is signed in.
    std::string GetPlayerId() const;
    /// Null when nobody is signed in.
    GameServicePlayerPtr GetLocalPlayer();
    /// Never null: without the platform it is an anonymous record.
    GameServicePlayerPtr GetPlayer(const std::string& id);

    /// Submits the four scores. Like the rest, it does nothing while signed out.
    void Sync();
    /// An empty id is ignored.
    void ReportAchievement(const std::string& platformId);
    void ShowLeaderboards();
    void ShowAchievements();

private:
    void CatchUp();

    std::unique_ptr<LeaderboardPlatform> platform_;
    std::string caughtUpPlayerId_;
    Lifetime lifetime_;
};

}  // namespace game
