#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/time_span.hpp"
#include "framework/math/vector2.hpp"
#include "game/core/level/level_records.hpp"
#include "game/entities/entity.hpp"

class b2Body;

namespace game {

class LevelPlayState;
struct ObjectTemplate;

/// Something that keeps count of the targets a run has reached.
class CheckpointTracker {
public:
    /// The target must be one of the known ones. True when it had been reached before; otherwise it counts as
    /// reached from now on.
    virtual bool MarkReached(Entity& target) = 0;

protected:
    ~CheckpointTracker() = default;
};

/// What the body builder ticks: a step that comes round every `period` milliseconds while it is active.
struct TimedItem {
    using Step = std::function<void(TimedItem&)>;

    /// Milliseconds, more than zero.
    int period = 0;
    /// Milliseconds since the step last came round.
    float accumulated = 0;
    bool active = true;
    /// The object template it was registered for.
    std::string key;
    /// That template, or null when the table has none of that name.
    const ObjectTemplate* value = nullptr;
    Step step;

    /// Stops it for good and lets go of its step and of what that holds.
    void Release();
};

/// Builds and keeps track of the physics side of one run: the timed items, the targets, and the placement of
/// bodies. Its run makes it when it starts and resets and drops it when it stops.
class ShapeBodyBuilder final : public CheckpointTracker {
public:
    /// No timed item takes its step once this many targets are known.
    static constexpr std::size_t kMaxTargetsForSteps = 8;

    /// `playState` may be null; the builder does not own it.
    explicit ShapeBodyBuilder(LevelPlayState* playState);

    LevelPlayState* GetPlayState() const { return playState_; }
    void SetPlayState(LevelPlayState* playState) { playState_ = playState; }

    /// Releases and forgets the timed items, forgets the known targets and lets go of the run. The reached
    /// targets stay.
    void Reset();

    /// Once a frame. Each active item gains the time, and when its period is full it comes round. A step may
    /// register items, which wait for the next update, but must not reset the builder.
    void Update(TimeSpan elapsed);

    /// Gives the item its template, looked up by its key, and ticks it from the next update on. Throws
    /// `std::invalid_argument` for a period that is not more than zero.
    TimedItem& RegisterItem(std::string key, int period, TimedItem::Step step);

    /// The object template of that name, looked up in the game's table once per builder; null when there is
    /// none.
    const ObjectTemplate* LookUp(std::string_view key);

    /// Puts the body where the placement says and answers that place in display units. The placement is held
    /// in one record that every call fills anew.
    Vector2 PlaceBody(b2Body& body, Vector2 position, float rotationDegrees);

    /// The target may be marked reached from now on.
    void AddKnownTarget(EntityPtr target);
    /// Throws `std::invalid_argument` for a target that is not known.
    bool MarkReached(Entity& target) override;

    const std::vector<std::unique_ptr<TimedItem>>& GetTimedItems() const { return timedItems_; }
    const std::vector<EntityPtr>& GetKnownTargets() const { return knownTargets_; }
    const std::vector<EntityPtr>& GetReachedTargets() const { return reachedTargets_; }
    const std::map<std::string, const ObjectTemplate*, std::less<>>& GetItemLookup() const {
        return itemLookup_;
    }
    const LevelObjectRecord& GetScratchPlacement() const { return scratchPlacement_; }

private:
    std::vector<std::unique_ptr<TimedItem>> timedItems_;
    std::vector<EntityPtr> knownTargets_;
    std::vector<EntityPtr> reachedTargets_;
    std::map<std::string, const ObjectTemplate*, std::less<>> itemLookup_;
    LevelObjectRecord scratchPlacement_;
    LevelPlayState* playState_;
};

}  // namespace game
