#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/core/passive_component.hpp"
#include "game/entities/entity.hpp"
#include "game/physics/replay/path_recording.hpp"

namespace game {

class LevelPlayState;
enum class RunState;
struct RunChoice;

/// Records the player's drive in a race, and plays an opponent's back as a ghost car. Both follow the steps
/// of a run, and must be ended before that run is destroyed.
class ReplayRecorder final : public PassiveComponent<ReplayRecorder> {
public:
    explicit ReplayRecorder(Game& game) : PassiveComponent(game) {}

    /// The ghost's driver has arrived: on the step after the one that showed its last sample, when the race
    /// clock reads the drive's duration. Never for a drive without samples.
    Event<> GhostFinished;

    void BeginRecording(const RunChoice& choice, int levelNumber, LevelPlayState& run);
    /// Keeps the recording only if the run has finished. It ends by itself when the run stops running.
    void EndRecording();
    /// The last finished drive; null before the first.
    const PathRecording* GetPreviousRecording() const {
        return previous_.GetSampleCount() > 0 ? &previous_ : nullptr;
    }

    void BeginGhostRun(std::shared_ptr<const PathRecording> recording, LevelPlayState& run);
    void EndGhostRun();
    /// Null while no ghost drives.
    const EntityPtr& GetGhostCar() const { return ghostCar_; }

    // The upload file. None of these throws.
    static bool SaveRecording(const PathRecording& recording);
    /// Writes the file and answers its bytes; nothing, and no file, on failure.
    static std::optional<std::string> OpenUploadFile(const PathRecording& recording);
    static void DeleteUploadFile();

    /// The opponent of the first race. Throws when the bundled file is missing; one that does not read gives
    /// an empty recording.
    static std::shared_ptr<PathRecording> LoadDefaultRecording();

private:
    void OnRecordedStep();
    void OnRecordedStateChanged(RunState previous, RunState state);
    void OnGhostStep();
    void OnGhostStateChanged(RunState previous, RunState state);
    void SetUpGhost();
    void StepGhost();
    void SteerGhost();
    void FadeGhostOut();

    LevelPlayState* recordedRun_ = nullptr;
    PathRecording current_;
    PathRecording previous_;

    LevelPlayState* ghostRun_ = nullptr;
    std::shared_ptr<const PathRecording> ghostRecording_;
    EntityPtr ghostCar_;
    int ghostIndex_ = 0;
    bool ghostArrived_ = false;
    float ghostSteering_ = 0;

    Lifetime recording_;
    Lifetime playback_;
};

}  // namespace game
