#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/services/game_service_player.hpp"

namespace game {

struct GameServiceError {
    static constexpr int kNone = 0;
    static constexpr int kOther = 26;

    int code = kNone;
};

/// The platform's game service: sign-in, leaderboards, achievements and friends.
class LeaderboardPlatform {
public:
    using PlayerList = std::vector<GameServicePlayerPtr>;

    virtual ~LeaderboardPlatform() = default;

    /// Handed out by a friend load that finds nobody.
    static const PlayerList& NoPlayers();

    /// Raised after every answer of the authentication.
    Event<GameServiceError> PlayerChanged;
    Event<const PlayerList&> FriendPlayersLoaded;
    Event<const std::vector<std::string>&> FriendIdsLoaded;

    virtual void StartAuthentication() = 0;
    virtual void StopAuthentication() = 0;
    /// Ends when the sign-in view has closed. The result means nothing: ask IsAuthenticated.
    virtual Task<bool> SignInAsync() = 0;
    virtual bool IsAuthenticated() const = 0;
    /// Both are empty when nobody is signed in.
    virtual std::string GetPlayerId() const = 0;
    virtual std::string GetPlayerAlias() const = 0;

    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t value) = 0;
    virtual void ReportAchievement(const std::string& achievementId) = 0;
    virtual void LoadFriends() = 0;
    virtual Task<> LoadFriendPlayers() = 0;

    /// The one record of that player, made on first use.
    GameServicePlayerPtr GetPlayer(const std::string& id);
    /// Null when nobody is signed in.
    GameServicePlayerPtr GetCurrentPlayerRecord();

protected:
    /// The record is local exactly when the id is the signed-in player's.
    virtual GameServicePlayerPtr CreatePlayer(const std::string& id) = 0;

private:
    std::map<std::string, GameServicePlayerPtr> players_;
};

}  // namespace game
