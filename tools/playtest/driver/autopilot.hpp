#pragma once

#include <string>

#include "levelgen/level/workshop.hpp"
#include "levelgen/route/follower.hpp"
#include "playtest/driver/driver.hpp"

namespace game {
class CarController;
class LevelPlayState;
}  // namespace game

namespace playtest {

/// The frames between two changes of the keys that the autopilot holds: fifteen a second at most.
inline constexpr int kStepsPerKeyChange = 4;

/// Holds a wheel between centre and lock with two keys. A held key asks for full lock, which the game eases
/// the wheel towards a share of the way each frame, and back to the centre once it is let go; so the wheel
/// is held by turns of pressing and letting go, and what it turned too little or too much is made up later.
class SteeringKeys {
public:
    /// Of holding the left key (-1), the right one (1) or neither (0) until the next change, the one that
    /// brings the game's wheel, now at `steering`, nearest on average to what was wanted up to now.
    int Choose(float steering, double wanted);
    /// A fresh start, as when the keys are let go.
    void Forget() { owed_ = 0; }

private:
    /// What the wheel has turned too little so far, in key changes at full lock.
    double owed_ = 0;
};

/// Drives the level in play along its stored solution, with nothing but a player's inputs.
class Autopilot {
public:
    enum class Hands {
        Controller,  ///< a stick and two triggers
        Keys,        ///< the arrow keys, changed fifteen times a second at most, slower in bends
    };

    /// `run` must be at its start. Races are the levels 301 to 330. A controller is plugged in while this
    /// lives.
    Autopilot(Driver& driver, LevelPlayState& run, int level, Hands hands = Hands::Controller,
              const levelgen::Pace& pace = {});
    ~Autopilot();

    /// Sets the inputs and advances the game by one frame.
    void Step();
    /// Only sets the inputs for the next frame.
    void Steer();
    /// Steps until the run is won or lost, or `stop` holds, or the time is up. True when it is won.
    bool DriveToEnd(const std::function<bool()>& stop = {}, TimeSpan limit = TimeSpan::FromMinutes(4));

    /// The project's level sources, read once.
    static const levelgen::Workshop& GetWorkshop();

private:
    levelgen::Pose GetPose(const CarController& car) const;
    levelgen::Sighting Look() const;
    void MoveController(const levelgen::Controls& controls);
    void PressKeys(const levelgen::Controls& controls);
    void ReleaseKeys();

    Driver& driver_;
    LevelPlayState& run_;
    Hands hands_;
    levelgen::Layout layout_;
    std::optional<levelgen::Follower> follower_;
    int lastStep_ = -1;
    SteeringKeys steeringKeys_;
};

}  // namespace playtest
