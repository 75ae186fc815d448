#pragma once

#include "base/event.hpp"
#include "base/time_span.hpp"
#include "game/prelude.hpp"

namespace game {

/// One of the ways of steering that the player chooses from.
class ISteeringSource {
public:
    virtual ~ISteeringSource() = default;

    /// -1 is full left, 1 full right.
    Event<float> SteeringChanged;

    /// Once a frame while this is the chosen source and the run is not paused.
    virtual void Update(TimeSpan /*elapsed*/) {}
};

}  // namespace game
