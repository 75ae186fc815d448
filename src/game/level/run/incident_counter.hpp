#pragma once

#include <array>
#include <cstddef>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "game/prelude.hpp"

namespace game {

class LevelPlayState;

enum class IncidentKind {
    RedLight = 0,
    Bump = 1,  ///< a wall or a parked car
    TrafficCrash = 2,
};

/// Counts the mishaps of one run. Each one that stays counted costs a share of the level's money.
class IncidentCounter {
public:
    /// After every increment.
    Event<IncidentKind> Changed;

    /// Starts from zero.
    void Attach(LevelPlayState& playState);
    /// Also drops every handler of `Changed`.
    void Detach();

    int Count(IncidentKind kind) const { return counts_.at(static_cast<std::size_t>(kind)); }
    void Increment(IncidentKind kind);
    void Decrement(IncidentKind kind);
    /// Takes back one incident, of any kind that has one.
    void RemoveRandom();

private:
    std::array<int, 3> counts_{};
    Lifetime lifetime_;
};

}  // namespace game
