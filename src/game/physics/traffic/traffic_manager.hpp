#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "base/strings.hpp"
#include "base/time_span.hpp"
#include "engine/geometry/rectangle_f.hpp"
#include "game/core/level/level_records.hpp"
#include "game/entities/traffic/traffic_sensing.hpp"
#include "game/physics/traffic/traffic_lane.hpp"

namespace game {

class IDriveRun;

/// The computer-driven cars of one run. They appear just outside the view, follow their lane, and go back to
/// its pool at its end or when they are far from the view. Lengths are metres unless a name says otherwise.
class TrafficManager : public TrafficSensing {
public:
    /// Developer tool: while it is off, no car comes, steers or goes.
    static inline bool TrafficEnabled = true;
    static constexpr std::size_t kMaxActiveCars = 8;
    /// What a lane of any category carries.
    static constexpr std::array<std::string_view, 6> DefaultCategories = {"compact", "saloon", "sport",
                                                                          "suv",     "van",    "taxi"};
    /// The category of a lane open to every default category.
    static constexpr std::string_view AnyCategory = "any";

    explicit TrafficManager(const IDriveRun& playState) : playState_(&playState) {}

    const IDriveRun* GetPlayState() const { return playState_; }
    void SetPlayState(const IDriveRun* playState) { playState_ = playState; }

    /// A lane without length or without a positive interval is logged and dropped.
    void AddLane(TrafficLane lane);
    /// Null when there is none.
    TrafficLane* FindLane(std::string_view name) const;
    const std::vector<EntityPtr>& GetActiveCars() const { return activeCars_; }

    /// Before each physics step, in display units.
    void SetViewCentre(float x, float y);
    /// After each physics step.
    void Update(const GameTime& clock);
    /// The car leaves the road at the next update.
    void MarkForRemoval(const EntityPtr& car);
    /// Before the physics world goes.
    void Dispose();

    /// The upright box around a car of that template.
    static RectangleF GetCarBounds(const ObjectTemplate& definition, Vector2 position, float angle);
    static bool IsDefaultCategory(const ObjectTemplate& definition);

private:
    const std::vector<const ObjectTemplate*>& EnsureTemplates(const std::string& category);
    void CheckNextCar();
    void ProcessRemovals();
    void UpdateSpawnTimers(const GameTime& clock);
    void TrySpawn(TrafficLane& lane);
    void FillPlacement(const ObjectTemplate& definition, const TrafficLane& lane, std::size_t point);
    bool IsSpotFree(const RectangleF& bounds) const;
    void ActivateCar(EntityPtr car, TrafficLane& lane, Vector2 point);
    void UpdateDrivers();
    void CreateDebugSensor();
    void ReadDebugSensor();

    const IDriveRun* playState_;
    /// Drivers point to their lanes.
    std::vector<std::unique_ptr<TrafficLane>> lanes_;
    std::vector<EntityPtr> activeCars_;
    std::vector<EntityPtr> removalList_;
    StringMap<std::vector<const ObjectTemplate*>> templateCache_;
    LevelObjectRecord placement_;
    /// The one driver that looks ahead in this step.
    AutoDriver* focusedDriver_ = nullptr;
    b2Body* sensorBody_ = nullptr;
    RectangleF visibleArea_{};
    RectangleF spawnArea_{};
    RectangleF keepArea_{};
    std::size_t focusIndex_ = 0;
    std::size_t checkIndex_ = 0;
};

}  // namespace game
