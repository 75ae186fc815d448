#pragma once

#include <string>

#include "game/entities/controls/key_driving.hpp"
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

/// Of holding the left key (-1), the right one (1) or neither (0) until the next change, the one that keeps
/// the wheel of `keys` nearest on average to `wanted`. The keys turn the wheel at a rate while one is held
/// and let it come back to the centre when it is let go, so a wheel between centre and lock is held by
/// turns of pressing and letting go.
int ChooseSteeringKey(const KeyDriving& keys, double wanted);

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
    /// The game's keys as this pilot holds them, to foresee where they take the wheel.
    KeyDriving keys_;
};

}  // namespace playtest
