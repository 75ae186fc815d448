/*
 * Keeps three tallies of a run's mishaps, fed by the events of the play state and announced
 * through `Changed`. Hits on walls and on parked cars share one tally.
 */
#include "game/level/run/incident_counter.hpp"

#include <vector>

#include "base/log.hpp"
#include "base/random_source.hpp"
#include "game/level/run/level_play_state.hpp"

namespace game {

void IncidentCounter::Attach(LevelPlayState& playState) {
    // Without this, attaching twice would count each event twice.
    lifetime_.Clear();
    lifetime_ += playState.TargetReached.Subscribe([this] { Increment(IncidentKind::RedLight); });
    lifetime_ += playState.ZoneTouched.Subscribe([this] { Increment(IncidentKind::Bump); });
    lifetime_ += playState.CarImpact.Subscribe([this] { Increment(IncidentKind::Bump); });
    lifetime_ += playState.CarCrashed.Subscribe([this] { Increment(IncidentKind::TrafficCrash); });
    counts_ = {};
}

void IncidentCounter::Detach() {
    Changed.Clear();
    lifetime_.Clear();
}

void IncidentCounter::Increment(IncidentKind kind) {
    ++counts_.at(static_cast<std::size_t>(kind));
    Changed.Raise(kind);
}

void IncidentCounter::Decrement(IncidentKind kind) {
    --counts_.at(static_cast<std::size_t>(kind));
}

void IncidentCounter::RemoveRandom() {
    std::vector<int*> counted;
    for (int& count : counts_) {
        // Each kind goes in once, whatever its count: {5, 0, 1} gives two entries.
        if (count > 0) counted.push_back(&count);
    }
    if (counted.empty()) return LogInfo("There is no incident to take back");
    // `Changed` is not raised here, so a display of the counts has to be refreshed by the caller.
    --*RandomSource::Shared().Pick(counted);
}

}  // namespace game
