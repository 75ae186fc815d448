#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.hpp"
#include "base/time_span.hpp"
#include "framework/math/rectangle.hpp"
#include "framework/math/vector2.hpp"
#include "game/entities/controls/drive_run.hpp"
#include "game/entities/entity.hpp"

namespace engine {
class SceneView;
}

namespace game {

class ContactRules;
class DriveInput;
class LevelObjectives;
class ShapeBodyBuilder;
class TrafficManager;
struct LevelObjectRecord;

enum class RunState { Created = 0, Running = 1, Lost = 2, Finished = 3 };

/// What makes a run a race.
struct RaceStart {
    /// The template of the player's car.
    std::string carName;
    /// The player gets the start spot farther from this point, or either one without it.
    std::optional<Vector2> opponentStart;
};

/// One run of the loaded level: its state, its clock, its objects and the player's car. Nothing else advances
/// the physics world. It needs no scene, and can be started again after `Stop`.
///
/// The events of contacts are raised while the physics world is locked, so their handlers must not create,
/// move or hitch anything.
class LevelPlayState final : public IDriveRun {
public:
    static constexpr TimeSpan FixedStep = kFixedStep;
    /// Developer tool: every step is twice as long.
    static inline bool DoubleStep = false;

    LevelPlayState();
    ~LevelPlayState() override;

    /// The old state, then the new one.
    Event<RunState, RunState> StateChanged;
    /// After each fixed step, and once at the end of `Start`.
    Event<const GameTime&> Stepped;
    Event<CarController*> CurrentCarChanged;
    Event<> CarSelected;
    /// With the index of the stage that is done, and of the one that begins.
    Event<int> StageReached;
    Event<int> NextStage;
    /// A car or a trailer stands where it should.
    Event<CarController&> CarParked;
    /// A trigger has fired and left the car standing.
    Event<> CarHalted;

    // Contacts of the player's car or trailer.
    Event<> PickupCollected;      ///< a coin
    Event<> SecondKindCollected;  ///< a life
    Event<> OtherKindCollected;   ///< a compass
    Event<> TargetReached;        ///< a red light was run
    Event<> ZoneTouched;          ///< a wall was hit
    Event<> CarImpact;            ///< a parked car was hit
    Event<Entity&> CarCrashed;    ///< with the traffic car that was hit

    /// Builds the level and leaves the run paused. `input` may be null when something else drives.
    /// Throws `std::logic_error` while a run is set up, and `std::runtime_error` for a broken level.
    void Start(DriveInput* input, const std::optional<RaceStart>& race = std::nullopt);
    /// Releases everything that `Start` made.
    void Stop();
    /// Once a frame. It takes one fixed step at most, so a slow machine slows the level down.
    void Step(const GameTime& frameTime);

    RunState GetState() const { return state_; }
    void SetState(RunState state);
    void Fail() { SetState(RunState::Lost); }
    bool IsPaused() const override { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    void Pause() { paused_ = true; }
    /// Also makes a lost or a finished run go on.
    void Resume();

    CarController* GetCurrentCar() const override { return currentCar_; }
    const EntityPtr& GetCurrentCarEntity() const { return currentCarEntity_; }
    void SetCurrentCar(CarController* car);
    /// Both throw `std::runtime_error` for an unknown name.
    void SelectCar(std::string_view name);
    void ReplaceCar(std::string_view templateName);

    void AdvanceStage();
    void ConfirmParked();
    void CheckHalted();
    void SaveCheckpoint();
    /// Puts car and trailer back and makes the run go on, without `StateChanged`. False without a checkpoint.
    bool RestoreCheckpoint();
    /// Switches a wall or an area on or off; or else the traffic lane of that name.
    void SetObjectEnabled(std::string_view name, bool enabled);

    /// Null outside a run. The position of its camera is the centre of the view.
    SceneView* GetLevelCamera() const { return levelCamera_.get(); }
    Vector2 GetViewCentre() const;
    /// Level time, which stands still while the run is paused.
    const GameTime& GetClock() const { return clock_; }
    int GetStepCount() const { return stepCount_; }
    /// In display units; never smaller than the view.
    const Rectangle& GetBounds() const { return bounds_; }
    bool IsRace() const { return hasTargetSpec_; }
    DriveInput* GetInput() const { return input_; }
    /// Null outside a run.
    TrafficManager* GetTraffic() const { return traffic_.get(); }
    void SetTraffic(std::unique_ptr<TrafficManager> traffic);
    /// Null outside a run.
    ShapeBodyBuilder* GetBodyBuilder() const { return bodyBuilder_.get(); }

    int GetPickupsLeft() const override { return pickupsLeft_; }
    void SetPickupsLeft(int count);
    int GetPickupsTotal() const { return pickupsTotal_; }
    void SetPickupsTotal(int count) { pickupsTotal_ = count; }
    int GetPickupsCollected() const { return pickupsTotal_ - pickupsLeft_; }
    int GetStageTotal() const { return stageTotal_; }
    void SetStageTotal(int count) { stageTotal_ = count; }
    /// The number of stages done.
    int GetStageIndex() const { return stageIndex_; }
    void SetStageIndex(int index) { stageIndex_ = index; }

    /// The traffic lights.
    const std::vector<EntityPtr>& GetSpawnedA() const { return spawnedA_; }
    void SetSpawnedA(std::vector<EntityPtr> entities) { spawnedA_ = std::move(entities); }
    /// The pickups of every kind. One that was collected has no components.
    const std::vector<EntityPtr>& GetSpawnedB() const { return spawnedB_; }
    void SetSpawnedB(std::vector<EntityPtr> entities) { spawnedB_ = std::move(entities); }

    /// Makes a car that tells the time by this run's clock. Throws `std::runtime_error` for an unknown
    /// template.
    EntityPtr CreateCar(const LevelObjectRecord& record, float depth);

private:
    struct Pose {
        Vector2 position;
        float rotation = 0;
        bool active = false;

        static Pose Of(const CarController& car);
        void ApplyTo(CarController& car) const;
    };
    struct Checkpoint {
        Pose car;
        std::optional<Pose> trailer;
    };

    void CreateLevelCamera();
    void ResetCounters();
    void ComputeBounds();
    void TakeStep(TimeSpan length);
    void HandOver(const EntityPtr& car);
    void ReleaseLevel();

    void SpawnLevelObjects();
    void SpawnPlacements();
    void SpawnShapes();
    void SpawnLanes();
    static void SpawnLampGlows();

    RunState state_ = RunState::Created;
    bool paused_ = true;
    bool hasTargetSpec_ = false;
    GameTime clock_;
    TimeSpan accumulator_;
    int stepCount_ = 0;
    int pickupsLeft_ = 0;
    int pickupsTotal_ = 0;
    int stageTotal_ = 0;
    int stageIndex_ = 0;
    Rectangle bounds_{};
    std::optional<Checkpoint> checkpoint_;

    DriveInput* input_ = nullptr;
    CarController* currentCar_ = nullptr;
    EntityPtr currentCarEntity_;
    std::vector<EntityPtr> spawnedA_;
    std::vector<EntityPtr> spawnedB_;
    std::unique_ptr<SceneView> levelCamera_;
    std::unique_ptr<TrafficManager> traffic_;
    std::unique_ptr<ShapeBodyBuilder> bodyBuilder_;
    std::unique_ptr<LevelObjectives> objectives_;
    std::unique_ptr<ContactRules> contacts_;
};

}  // namespace game
