#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/task.hpp"
#include "game/core/passive_component.hpp"
#include "game/level/race/run_choice.hpp"
#include "game/physics/replay/path_recording.hpp"
#include "game/progression/levels/unlock_tracker.hpp"
#include "game/services/game_service_player.hpp"
#include "game/services/web/web_request.hpp"

namespace game {

class CarCatalogEntry;

/// The answer to a request for an opponent's drive.
struct RequestResult {
    /// Null on failure.
    std::shared_ptr<const PathRecording> value;
    std::string message;
    int status = 0;
};

/// A reply of the run service to a request for a drive, read: the drive, and whose it is.
struct TargetReply {
    PathRecording recording;
    std::int64_t socialId = 0;
    std::string playerId;
    /// The name the service knows the opponent by; empty when it gave none.
    std::string opponentName;

    /// Nothing unless the body conforms and holds a drive of that level that lasts more than one step.
    static std::optional<TargetReply> Read(std::string_view body, int levelNumber);
};

/// The races: their stakes, the one in progress, its opponent, and the run service that hands drives out.
class LevelRunManager final : public PassiveComponent<LevelRunManager>, public IUnlockListener {
public:
    explicit LevelRunManager(Game& game);
    void Dispose() override { lifetime_.Clear(); }

    /// The races have just been unlocked.
    Event<> AvailabilityChanged;
    /// The opponent, and the id of their car. Raised again when their picture has arrived.
    Event<const GameServicePlayerPtr&, const std::string&> OpponentChanged;

    const std::vector<RunChoice>& GetOptions() const { return options_; }
    bool IsUnlocked() const { return requirement_ && requirement_->IsReached(); }
    /// Translated.
    std::string GetLockedText() const;
    void Watch(const UnlockRequirement& requirement) override { requirement_ = &requirement; }
    void OnUnlocked(const UnlockRequirement&) override { AvailabilityChanged.Raise(); }

    /// The choice is one of the options. Its cost is the caller's to take.
    void StartRun(const RunChoice& choice, int levelNumber, CarCatalogEntry& car);
    /// Pays the reward on success.
    void FinishRun(bool success);
    /// Starts to upload the drive that has just finished.
    void EndRun();
    /// The race is over and its scene has been left.
    void ResetRun();

    bool IsRunActive() const { return runActive_; }
    // Of the race last started.
    const RunChoice& GetChoice() const { return *choice_; }
    int GetLevelNumber() const { return levelNumber_; }
    std::string GetLevelFilePath() const;
    /// Null outside a race.
    CarCatalogEntry* GetCar() const { return car_; }

    /// Null when there is none.
    const GameServicePlayerPtr& GetOpponent() const { return opponent_; }
    void SetOpponent(GameServicePlayerPtr opponent);
    void SetDefaultOpponent();
    /// The drive last fetched, if it is of that level; else null.
    std::shared_ptr<const PathRecording> TargetFor(const RunChoice& choice, int levelNumber) const;
    /// The value of a result when the service has no drive for the level, and the player races alone.
    const std::shared_ptr<const PathRecording>& GetEmptyTarget() const { return emptyTarget_; }

    /// Developer tool: which of the two servers is used.
    void SetMode(bool alternateServer);
    bool IsAlternateServer() const { return alternateServer_; }
    void SelectServer(bool first);

    // Requests. They fail only by throwing `OperationCancelled`. None works while a race is active.
    /// Tries twice, and sets the opponent.
    Task<RequestResult> FindTargetAsync(RunChoice choice, int levelNumber, CancellationToken token);
    Task<RequestResult> FetchTargetAsync(int levelNumber, CancellationToken token);
    Task<RequestResult> DownloadTargetAsync(std::string address, CancellationToken token);

    /// Waits for the opponent's name. When it cannot be had, the opponent is reported as it is, with the car.
    Task<> LoadOpponentAsync(GameServicePlayerPtr opponent, CancellationToken token, std::string carName);

    Task<> SubmitLastRecordingAsync();
    Task<WebResponse> UploadRecordingAsync(PathRecording recording);
    bool IsUploading() const { return uploading_; }

private:
    RequestResult ReadTargetReply(const WebResponse& response, int levelNumber,
                                  const CancellationToken& token);
    RequestResult TakeTarget(PathRecording recording);
    void IntroduceOpponent(TargetReply& target, const CancellationToken& token);
    /// Installs a named opponent, waits for its data, and reports it.
    Task<> SetOpponentAsync(GameServicePlayerPtr opponent, CancellationToken token, std::string carName);

    std::vector<RunChoice> options_;
    const UnlockRequirement* requirement_ = nullptr;
    std::string uploadUrl_;
    std::string targetUrl_;
    bool alternateServer_ = false;
    bool uploading_ = false;

    bool runActive_ = false;
    const RunChoice* choice_;
    int levelNumber_ = 1;
    CarCatalogEntry* car_ = nullptr;
    GameServicePlayerPtr opponent_;
    std::shared_ptr<const PathRecording> target_;
    std::shared_ptr<const PathRecording> emptyTarget_;

    Subscription opponentLoad_;
    Lifetime lifetime_;
};

}  // namespace game
