#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/state_file.hpp"
#include "base/task.hpp"
#include "framework/graphics/image.hpp"
#include "host/prelude.hpp"

namespace host {

class Modal;

struct ServicePlayer {
    std::string id;
    std::string alias;
    /// A computer driver's share of each board's best possible score.
    double skill = 0;
    int portrait = 1;
};

// What the service's views show. The texts are in English.
struct BoardDescription {
    std::string id;
    std::string title;
    /// About what a player who has done everything would have.
    std::int64_t bestScore = 0;
};

struct AchievementDescription {
    std::string id;
    std::string title;
    std::string detail;
};

/// Leaderboards and achievements for one local player, whose friends are the computer drivers.
/// Every answer comes after the call has returned.
class GameService {
public:
    /// Gets a sign-in view to present when it likes, or null when there is nothing more to ask.
    using AuthenticateHandler = std::function<void(std::shared_ptr<Modal>)>;

    GameService();

    void Describe(std::vector<BoardDescription> boards, std::vector<AchievementDescription> achievements);

    /// The handler is called soon, with a view if the player is signed out, and again without one when that
    /// view has closed. After a refusal it is then offered a new view. An empty handler stops all this.
    void SetAuthenticateHandler(AuthenticateHandler handler);
    bool IsAuthenticated() const { return authenticated_; }
    ServicePlayer GetLocalPlayer();

    /// Only the best score of a board is kept. Both answer false when signed out or when they cannot be
    /// stored.
    bool ReportScore(const std::string& boardId, std::int64_t score);
    bool ReportAchievement(const std::string& achievementId);
    std::optional<std::int64_t> GetScore(const std::string& boardId, const ServicePlayer& player);
    bool HasAchievement(const std::string& achievementId);

    Task<std::vector<std::string>> LoadFriendIdsAsync();
    /// Unknown ids are left out.
    Task<std::vector<ServicePlayer>> LoadPlayersAsync(std::vector<std::string> ids);
    Task<std::optional<Image>> LoadPhotoAsync(ServicePlayer player);

    void ShowLeaderboards();
    void ShowAchievements();

private:
    const std::vector<ServicePlayer>& GetFriends();
    void OfferSignIn();
    void SignIn(const std::string& alias);

    StateFile state_;
    std::vector<BoardDescription> boards_;
    std::vector<AchievementDescription> achievements_;
    std::optional<std::vector<ServicePlayer>> friends_;  // read on first use
    AuthenticateHandler handler_;
    bool authenticated_ = false;
    Lifetime authenticating_;
};

/// One of the bundled portraits, numbered from 1; nothing when it cannot be read.
std::optional<Image> LoadPortrait(int number);

}  // namespace host
