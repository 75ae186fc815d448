#pragma once

#include "base/event.hpp"
#include "game/prelude.hpp"

namespace game {

class CarController;

/// What the player's controls need to know of the run they drive in.
class IDriveRun {
public:
    virtual ~IDriveRun() = default;

    /// Null while the player has no car.
    virtual CarController* GetCurrentCar() const = 0;
    virtual int GetPickupsLeft() const = 0;
    virtual bool IsPaused() const = 0;

    Event<> PickupsChanged;
};

}  // namespace game
