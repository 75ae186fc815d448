/*
 * Keeps the state of one race at a time and talks to the service that hands out opponents' drives
 * and takes in the player's own. FindTargetAsync fetches a drive, keeps it in target_ and
 * introduces its driver; then StartRun marks the race active, FinishRun pays, EndRun starts the
 * upload and ResetRun forgets the race. Fetches are refused while a race is active, and they check
 * again after waiting, because a race may start while a request is under way. Opponent changes go
 * through SetOpponent, which also drops the load that belonged to the previous one.
 */
#include "game/level/race/level_run_manager.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/config.hpp"
#include "base/encoding.hpp"
#include "base/random_source.hpp"
#include "base/utf8.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/core/debug_flags.hpp"
#include "game/core/game_manager.hpp"
#include "game/physics/replay/json_schema.hpp"
#include "game/physics/replay/recording_format.hpp"
#include "game/physics/replay/replay_recorder.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/services/platform/platform_capabilities.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/social/social_profile.hpp"
#include "game/services/web/web_request_helper.hpp"

namespace game {
namespace {

namespace member = recording_format;

constexpr const char* kLocalServer = "http://runs.localhost";
constexpr const char* kRecordingMember = "recording";
constexpr const char* kOpponentNameMember = "name";
constexpr int kTries = 2;
/// The service only needs the player's recent form, and an address cannot grow for ever.
constexpr std::size_t kRacesOfHistory = 100;

constexpr const char* kReplySchema = R"({
    "type": "object", "required": ["recording"], "properties": {"recording": {"type": "string"}}
})";

// The limit holds for one request, so a search that times out on both tries can keep the player
// waiting for about 20 seconds.
WebClient CreateClient() {
    return {.timeout = TimeSpan::FromSeconds(10)};
}

RequestResult Failure(const char* text) {
    return {.message = Translate(text)};
}

RequestResult Busy() {
    return Failure("A race is already under way."_text);
}

RequestResult BadRecording() {
    return Failure("The opponent's drive could not be read."_text);
}

// The value stays null, which marks a failure, but the status is passed on: FindTargetAsync needs
// it to tell "no drive for this level" from a real error.
RequestResult FailureOf(const WebResponse& response) {
    return {.message = response.errorText, .status = response.status};
}

// The newest results are at the end, so the tail is kept: of 250 characters, those from 150 on.
// With 30, the minimum makes the start 0 and the whole text is sent; without it the unsigned
// subtraction would wrap.
std::string GetRecentHistory() {
    const std::string& history = GameManager::Instance->GetPlayerStats().lastText;
    return history.substr(history.size() - std::min(history.size(), kRacesOfHistory));
}

// Takes the bytes by value so that they can be moved into the form rather than copied.
WebContent CreateUploadForm(const PathRecording& recording, std::string bytes) {
    const FormFields fields = {
        {member::kFormat, std::to_string(recording.formatTag)},
        {member::kLevel, std::to_string(recording.levelNumber)},
        {"samples", std::to_string(recording.GetSampleCount())},
        {member::kCar, recording.carName},
        {member::kChoice, std::to_string(recording.GetChoiceId())},
        {member::kSocialId, std::to_string(recording.socialUserId)},
        {member::kPlayerId, recording.playerId},
    };
    return WebContent::Multipart(fields, {kRecordingMember, "drive.rec", std::move(bytes)});
}

}  // namespace

// The choice starts at the first option so that GetChoice has something to refer to before any
// race. As it points into the list, the options must not be added to or reordered later.
LevelRunManager::LevelRunManager(Game& game)
    : PassiveComponent(game),
      options_{{"Warm-up"_text, 1, 0, "race_option_1"_region},
               {"Street race"_text, 4, 2, "race_option_2"_region},
               {"City cup"_text, 10, 5, "race_option_3"_region},
               {"Grand final"_text, 20, 10, "race_option_4"_region}},
      choice_(&options_.front()),
      emptyTarget_(std::make_shared<PathRecording>()) {
    // Also fills in both service addresses, which are empty until then.
    SetMode(DebugFlags::DevelopmentSwitch);
}

// Shows 0 until Watch has supplied a requirement.
std::string LevelRunManager::GetLockedText() const {
    return TranslateFormat("Finish {0} levels to race"_text, requirement_ ? requirement_->GetThreshold() : 0);
}

void LevelRunManager::StartRun(const RunChoice& choice, int levelNumber, CarCatalogEntry& car) {
    DebugAssert(!runActive_, "A race was started during another");
    // Our own option, because the caller's may be a copy that is gone before the race ends.
    const auto own = std::ranges::find(options_, choice.name, &RunChoice::name);
    // A name that is not among the options gives an index one past the end, where at() throws
    // instead of leaving a bad pointer behind.
    choice_ = &options_.at(own - options_.begin());
    runActive_ = true;
    levelNumber_ = levelNumber;
    car_ = &car;
}

// Pays only. The race stays active until ResetRun, so the car, the target and the opponent are
// still there for the result screen.
void LevelRunManager::FinishRun(bool success) {
    DebugAssert(runActive_, "A race was finished that had not started");
    if (success) choice_->Complete();
}

void LevelRunManager::EndRun() {
    // Held by the manager and not by the scene, so the upload can go on after the race has been
    // left.
    lifetime_ += SubmitLastRecordingAsync();
}

// The choice and the level number are kept, since they describe the race last started; the target,
// the car and the opponent are dropped.
void LevelRunManager::ResetRun() {
    DebugAssert(runActive_, "A race was reset that had not started");
    runActive_ = false;
    target_.reset();
    car_ = nullptr;
    SetOpponent(nullptr);
}

std::string LevelRunManager::GetLevelFilePath() const {
    return level_format::LevelSetPath(choice_->levelSet, levelNumber_);
}

void LevelRunManager::SetOpponent(GameServicePlayerPtr opponent) {
    // Setting the same opponent again must do nothing, or the record still in use would be
    // released and its load dropped.
    if (opponent == opponent_) return;
    opponentLoad_.Reset();
    if (opponent_) opponent_->Release();
    opponent_ = std::move(opponent);
}

void LevelRunManager::SetDefaultOpponent() {
    SetOpponent(std::make_shared<GameServicePlayer>(PlayerKind::Anonymous, false, Translate("Rival"_text)));
}

// The level alone decides. After a fetch for level 7, asking for level 8 gives null, and so does
// asking when the service had no drive, because the empty target is never stored in target_.
std::shared_ptr<const PathRecording> LevelRunManager::TargetFor(const RunChoice&, int levelNumber) const {
    return target_ && target_->levelNumber == levelNumber ? target_ : nullptr;
}

void LevelRunManager::SetMode(bool alternateServer) {
    alternateServer_ = alternateServer;
    // The flag is the other way round here: the alternate server is the second one, so true
    // selects the test address.
    SelectServer(!alternateServer);
}

void LevelRunManager::SelectServer(bool first) {
    // Both addresses come from the same server, so drives are uploaded to where opponents are
    // fetched from. Without a configured address the local server is used.
    const std::string server = Config::Current().Get(first ? "runs.url" : "runs.test_url", kLocalServer);
    uploadUrl_ = server + "/upload";
    targetUrl_ = server + "/target";
}

// The arguments are taken by value, because the coroutine may still be running when the caller's
// own are gone.
Task<RequestResult> LevelRunManager::FindTargetAsync(RunChoice choice, int levelNumber,
                                                     CancellationToken token) {
    if (runActive_) co_return Busy();
    LogInfo("Looking for an opponent: {}, level {}", choice.name, levelNumber);
    // Cleared before the search, so that a failed one does not leave the previous race's opponent
    // standing.
    SetOpponent(nullptr);

    RequestResult result;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        result = co_await FetchTargetAsync(levelNumber, token);
        // This reply carries no drive, so it arrives here looking like a failure. Giving it the
        // empty target as its value turns it into a success and ends the loop, while target_ stays
        // null and the race runs without a ghost.
        if (result.status == HttpStatus::kNoContent) {
            // Nobody has driven this level yet, so the player races alone.
            result = RequestResult{.value = emptyTarget_, .status = HttpStatus::kOk};
            SetOpponent(std::make_shared<GameServicePlayer>(PlayerKind::Anonymous, true));
            OpponentChanged.Raise(opponent_, ProfileRoot::Cars().GetSelected().GetId());
        }
        if (result.value) break;
        LogWarning("Attempt {} found no opponent: {}", attempt, result.message);
    }
    // After two failures this is the second one's result, with its message and status.
    co_return result;
}

Task<RequestResult> LevelRunManager::FetchTargetAsync(int levelNumber, CancellationToken token) {
    if (runActive_) co_return Busy();
    // Dropped before the request goes out, so a failed fetch leaves no target rather than one from
    // an earlier search.
    target_.reset();
    const std::string address =
        fmt::format("{}?level={}&history={}", targetUrl_, levelNumber, UrlEncode(GetRecentHistory()));
    const Task<WebResponse> request =
        WebRequestHelper::SendAsync(CreateClient(), WebMethod::Get, address, std::nullopt, token);
    const WebResponse response = co_await request;
    // Cancellation is checked before anything is stored, so a reply that comes too late changes
    // neither the target nor the opponent.
    token.ThrowIfCancellationRequested();
    // A race may have started during the wait, and storing the reply now would replace the target
    // and opponent it is using.
    if (runActive_) co_return Busy();
    co_return response.status == HttpStatus::kOk ? ReadTargetReply(response, levelNumber, token)
                                                 : FailureOf(response);
}

// Unlike FetchTargetAsync, it expects the bare recording as the body, with no JSON around it, and
// introduces no opponent. The level is not compared here, but TargetFor still does so before a
// race can use the drive.
Task<RequestResult> LevelRunManager::DownloadTargetAsync(std::string address, CancellationToken token) {
    if (runActive_) co_return Busy();
    const Task<WebResponse> request =
        WebRequestHelper::SendAsync(CreateClient(), WebMethod::Get, address, std::nullopt, token);
    const WebResponse response = co_await request;
    token.ThrowIfCancellationRequested();
    if (runActive_) co_return Busy();
    if (response.status != HttpStatus::kOk) co_return FailureOf(response);
    PathRecording recording;
    co_return recording.ReadFrom(response.body) ? TakeTarget(std::move(recording)) : BadRecording();
}

std::optional<TargetReply> TargetReply::Read(std::string_view body, int levelNumber) {
    // Static, so the schema is parsed once and shared by later replies.
    static const JsonSchema schema(kReplySchema);
    std::string error;
    auto reply = ParseJson(body, &error);
    // The text holds either the parser's message or the schema's, so the one test below covers
    // both. The reply is only dereferenced after that test.
    if (reply) error = schema.Check(*reply);
    if (!error.empty()) {
        LogWarning("The run service's reply was refused: {}", SanitizeUtf8(error));
        return std::nullopt;
    }

    // A drive of another level, or one that is over at once, would take the stake for no race.
    PathRecording recording;
    const auto bytes = DecodeBase64(FindString(*reply, kRecordingMember).value_or(""));
    if (!bytes || !recording.ReadFrom(*bytes) || recording.levelNumber != levelNumber ||
        recording.GetSampleCount() == 1)
        return std::nullopt;
    // The schema does not require these members. A missing id becomes 0 or an empty text, which
    // IntroduceOpponent takes as no id.
    return TargetReply{std::move(recording), FindInteger(*reply, member::kSocialId).value_or(0),
                       FindString(*reply, member::kPlayerId).value_or(""),
                       FindString(*reply, kOpponentNameMember).value_or("")};
}

RequestResult LevelRunManager::ReadTargetReply(const WebResponse& response, int levelNumber,
                                               const CancellationToken& token) {
    std::optional<TargetReply> target = TargetReply::Read(response.body, levelNumber);
    if (!target) return BadRecording();
    // Must come before TakeTarget: it may replace the recording's car name, and once stored the
    // drive is shared as const.
    IntroduceOpponent(*target, token);
    return TakeTarget(std::move(target->recording));
}

RequestResult LevelRunManager::TakeTarget(PathRecording recording) {
    target_ = std::make_shared<PathRecording>(std::move(recording));
    return {.value = target_, .status = HttpStatus::kOk};
}

void LevelRunManager::IntroduceOpponent(TargetReply& target, const CancellationToken& token) {
    // The player may be handed a drive of their own, but never meets themself by name.
    const std::int64_t socialId = target.socialId;
    const std::string& playerId = target.playerId;
    PathRecording& recording = target.recording;
    GameServicePlayerPtr named;
    // The social id is tried first. When it is missing or the player's own, the player id gets its
    // turn; when that is no use either, the opponent stays unnamed.
    if (socialId > 0 && socialId != SocialProfile::Instance->GetUserId()) {
        named = SocialProfile::Instance->GetUser(socialId, target.opponentName);
    } else if (!playerId.empty() && playerId != LeaderboardService::Instance->GetPlayerId()) {
        named = LeaderboardService::Instance->GetPlayer(playerId);
    }

    const CarCatalog& cars = ProfileRoot::Cars();
    // An unnamed opponent gets a random car and the default name. There is nothing to wait for, so
    // it is reported at once.
    if (!named) {
        recording.carName = cars.GetEntries()[RandomSource::Shared().Next(cars.GetCount() - 1)]->GetId();
        SetDefaultOpponent();
        OpponentChanged.Raise(opponent_, recording.carName);
        return;
    }
    // A drive may name a car that this catalogue lacks; the first entry stands in, so that later
    // lookups by id succeed.
    if (!cars.FindById(recording.carName)) recording.carName = cars.GetEntries().front()->GetId();
    // Not awaited, so the drive is returned without waiting for the name and photo. The task is
    // kept so that SetOpponent can drop it when another opponent comes in.
    opponentLoad_ = SetOpponentAsync(named, token, recording.carName);
}

Task<> LevelRunManager::SetOpponentAsync(GameServicePlayerPtr opponent, CancellationToken token,
                                         std::string carName) {
    SetOpponent(opponent);
    const Task<> loading = LoadOpponentAsync(opponent, token, carName);
    co_await loading;
    // Returns quietly instead of throwing, as no caller awaits this task.
    if (token.IsCancellationRequested()) co_return;
    // Raised before the photo is asked for, so that the opponent can be shown without it, and once
    // more when that request is over. Listeners must bear the same opponent being reported several
    // times.
    OpponentChanged.Raise(opponent, carName);

    // Held by the opponent's record, so that every card of this race shows the same photo.
    const GameServicePlayer::PhotoCallback heldByTheOpponent = [](const auto&) {};
    co_await opponent->RequestPhotoAsync(heldByTheOpponent, token, true);
    if (!token.IsCancellationRequested()) OpponentChanged.Raise(opponent, carName);
}

Task<> LevelRunManager::LoadOpponentAsync(GameServicePlayerPtr opponent, CancellationToken token,
                                          std::string carName) {
    const std::string name = co_await opponent->GetDisplayNameAsync();
    // A name is the opponent's data; without one the load failed, and the opponent is reported all the same.
    const bool accepted = !name.empty();
    if (!accepted && !token.IsCancellationRequested()) OpponentChanged.Raise(opponent, carName);
}

Task<> LevelRunManager::SubmitLastRecordingAsync() {
    // One upload at a time: a call made during another returns without queuing its drive.
    if (uploading_) co_return;
    const PathRecording* recording = ReplayRecorder::Instance->GetPreviousRecording();
    if (!recording || !PlatformCapabilities::CanUpload) {
        LogInfo("There is no recording to upload");
        co_return;
    }
    if (!recording->Validate()) co_return;

    // Set before the first wait, so a second call sees it. Exceptions are caught below so that the
    // flag is cleared after a failure too; otherwise no later drive could be uploaded.
    uploading_ = true;
    WebResponse response;
    try {
        // The recording belongs to the recorder, which may replace it during the wait, so the
        // upload works on its own copy.
        const Task<WebResponse> upload = UploadRecordingAsync(*recording);
        response = co_await upload;
    } catch (const std::exception& error) {
        // Such as a full disk; the next race tries again.
        response.errorText = error.what();
    }
    uploading_ = false;

    if (response.success) {
        LogInfo("The recording was uploaded");
    } else if (DebugFlags::DevelopmentSwitch) {
        PlatformCommands::Instance->ShowAlert("The upload failed: " + response.errorText);
    } else {
        LogWarning("The upload failed: {}", response.errorText);
    }
}

Task<WebResponse> LevelRunManager::UploadRecordingAsync(PathRecording recording) {
    // Declared before the file is opened, so that the file is deleted on every way out, including
    // a failed write or an exception.
    const Subscription deleteFile = Subscription::OnReset(ReplayRecorder::DeleteUploadFile);
    auto bytes = ReplayRecorder::OpenUploadFile(recording);
    WebResponse response;
    // Stands only if there are no bytes to send; the real response overwrites it.
    response.errorText = "the recording could not be written";
    if (!bytes) co_return response;

    const Task<WebResponse> request = WebRequestHelper::SendAsync(
        CreateClient(), WebMethod::Post, uploadUrl_, CreateUploadForm(recording, std::move(*bytes)));
    response = co_await request;
    // Only this one status counts, so any other reply is reported as a failed upload, whatever the
    // request itself said.
    response.success = response.status == HttpStatus::kOk;
    co_return response;
}

}  // namespace game
