/*
 * Keeps the local player, the best scores and the earned achievements in one state file, and works
 * out the computer drivers' scores from their skill. Describe supplies the boards and achievements
 * that the two views list, so it has to come before them. SetAuthenticateHandler starts the
 * sign-in: its posted step looks for a stored player and otherwise offers views until one leads to
 * a stored name. Until then both Report methods refuse. The Load tasks wait for the next frame
 * before they answer.
 */
#include "host/services/game_service.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/data_folder.hpp"
#include "base/encoding.hpp"
#include "base/files.hpp"
#include "framework/files/bundle.hpp"
#include "host/host.hpp"
#include "host/services/game_service_views.hpp"
#include "host/views/modal_presenter.hpp"

namespace host {
namespace {

constexpr const char* kPlayer = "player";  // id and alias, once signed in
constexpr const char* kScores = "scores";
constexpr const char* kAchievements = "achievements";

constexpr const char* kDriverFile = "server/opponents/index.json";
constexpr int kLocalPortrait = 16;
/// By a driver's strength.
constexpr double kSkills[] = {0.04, 0.15, 0.4, 0.75};

std::vector<ServicePlayer> LoadComputerDrivers() {
    std::vector<ServicePlayer> drivers;
    for (const Json& drive :
         ParseJson(ReadFile(Bundle::Resolve(kDriverFile)).value_or("")).value_or(Json::array())) {
        const std::string id = FindString(drive, "playerId").value_or("");
        if (id.empty() || std::ranges::count(drivers, id, &ServicePlayer::id) > 0) continue;
        // Strengths outside the table are pulled in, so 7 counts as 3 and gives 0.75, while a
        // missing one counts as 0 and gives 0.04.
        const auto strength =
            std::clamp<std::int64_t>(FindInteger(drive, "strength").value_or(0), 0, std::ssize(kSkills) - 1);
        // Portraits run from 1 to 15 and start again with the sixteenth driver, which leaves 16 to
        // the local player.
        drivers.push_back({id, FindString(drive, "name").value_or(id), kSkills[strength],
                           static_cast<int>(drivers.size()) % (kLocalPortrait - 1) + 1});
    }
    return drivers;
}

}  // namespace

std::optional<Image> LoadPortrait(int number) {
    const auto bytes = ReadFile(Bundle::Resolve(fmt::format("host/portraits/portrait_{}.png", number)));
    return bytes ? DecodeImage(*bytes) : std::nullopt;
}

GameService::GameService() : state_(DataFolder::Get() / "host/game_service.json") {}

void GameService::Describe(std::vector<BoardDescription> boards,
                           std::vector<AchievementDescription> achievements) {
    boards_ = std::move(boards);
    achievements_ = std::move(achievements);
}

void GameService::SetAuthenticateHandler(AuthenticateHandler handler) {
    authenticating_.Clear();
    handler_ = std::move(handler);
    if (!handler_) return;
    authenticating_ += MainThread::Post([this] {
        authenticated_ = !GetLocalPlayer().id.empty();
        if (authenticated_) {
            handler_(nullptr);
        } else {
            OfferSignIn();
        }
    });
}

void GameService::OfferSignIn() {
    handler_(CreateSignInView(authenticating_.Guard([this](const std::optional<std::string>& alias) {
        if (alias) SignIn(*alias);
        handler_(nullptr);
        // The player is still signed out after a refusal, and also when the name could not be
        // stored; both bring a new view. The call above may have removed the handler, so it is
        // tested again.
        if (!authenticated_ && handler_) OfferSignIn();
    })));
}

void GameService::SignIn(const std::string& alias) {
    // The list of pairs becomes a JSON object that replaces the whole table. Scores and
    // achievements lie in other tables and stay.
    state_.GetTable(kPlayer) = {{"id", "player-" + CreateRandomToken(8)}, {"alias", alias}};
    authenticated_ = state_.TrySave();
}

ServicePlayer GameService::GetLocalPlayer() {
    const Json& player = state_.GetTable(kPlayer);
    return {FindString(player, "id").value_or(""), FindString(player, "alias").value_or(""), 0,
            kLocalPortrait};
}

bool GameService::ReportScore(const std::string& boardId, std::int64_t score) {
    if (!authenticated_) return false;
    // An empty optional is less than any number, so the first score is stored even if it is 0.
    // With 500 stored, 400 answers true without a write.
    if (FindInteger(state_.GetTable(kScores), boardId) >= score) return true;
    state_.GetTable(kScores)[boardId] = score;
    return state_.TrySave();
}

bool GameService::ReportAchievement(const std::string& achievementId) {
    if (!authenticated_) return false;
    if (HasAchievement(achievementId)) return true;
    state_.GetTable(kAchievements)[achievementId] = true;
    return state_.TrySave();
}

std::optional<std::int64_t> GameService::GetScore(const std::string& boardId, const ServicePlayer& player) {
    if (player.id == GetLocalPlayer().id) return FindInteger(state_.GetTable(kScores), boardId);
    const auto board = std::ranges::find(boards_, boardId, &BoardDescription::id);
    if (board == boards_.end()) return std::nullopt;
    // A best score of 1000 and a skill of 0.75 give 751. The added 1 keeps a weak driver above
    // zero on a small board.
    return static_cast<std::int64_t>(static_cast<double>(board->bestScore) * player.skill) + 1;
}

bool GameService::HasAchievement(const std::string& achievementId) {
    return state_.GetTable(kAchievements).contains(achievementId);
}

const std::vector<ServicePlayer>& GameService::GetFriends() {
    // An empty list is kept too, so a driver file that could not be read is not tried again.
    if (!friends_) friends_ = LoadComputerDrivers();
    return *friends_;
}

Task<std::vector<std::string>> GameService::LoadFriendIdsAsync() {
    co_await NextFrame();
    std::vector<std::string> ids;
    for (const ServicePlayer& driver : GetFriends()) ids.push_back(driver.id);
    co_return ids;
}

// The ids are taken by value because the task goes on after the call has returned. The answer
// follows the order of the drivers, with the local player last, not the order of the ids.
Task<std::vector<ServicePlayer>> GameService::LoadPlayersAsync(std::vector<std::string> ids) {
    co_await NextFrame();
    std::vector<ServicePlayer> players = GetFriends();
    if (authenticated_) players.push_back(GetLocalPlayer());
    std::erase_if(players,
                  [&ids](const ServicePlayer& player) { return std::ranges::count(ids, player.id) == 0; });
    co_return players;
}

Task<std::optional<Image>> GameService::LoadPhotoAsync(ServicePlayer player) {
    co_await NextFrame();
    co_return LoadPortrait(player.portrait);
}

void GameService::ShowLeaderboards() {
    std::vector<ServicePlayer> players = GetFriends();
    // The local player has to be the last one: the rows below recognise it by its address in this
    // vector.
    players.push_back(GetLocalPlayer());
    std::vector<BoardTable> tables;
    for (const BoardDescription& board : boards_) {
        BoardTable& table = tables.emplace_back(BoardTable{Host::Localize(board.title)});
        for (const ServicePlayer& player : players) {
            table.rows.push_back({player.alias, GetScore(board.id, player).value_or(0),
                                  LoadPortrait(player.portrait).value_or(Image()),
                                  &player == &players.back()});
        }
        // Equal scores keep their order, which puts the local player below a driver with the same
        // score.
        std::ranges::stable_sort(table.rows, std::greater<>(), &BoardRow::score);
    }
    Host::Instance->GetModals().Present(CreateLeaderboardView(std::move(tables)));
}

void GameService::ShowAchievements() {
    std::vector<AchievementRow> rows;
    rows.reserve(achievements_.size());
    for (const AchievementDescription& achievement : achievements_) {
        rows.push_back({Host::Localize(achievement.title), Host::Localize(achievement.detail),
                        HasAchievement(achievement.id)});
    }
    Host::Instance->GetModals().Present(CreateAchievementView(std::move(rows)));
}

}  // namespace host
