#pragma once

#include <optional>

#include "levelgen/route/lookout.hpp"
#include "levelgen/route/steering_law.hpp"

namespace levelgen {

/// How boldly to drive, in units and seconds.
struct Pace {
    double topSpeed = 150;
    double reverseSpeed = 60;
    double cornering = 120;  ///< sideways acceleration
    double braking = 220;
    /// The wheel is smoothed and the tyres take a moment to bite, so the follower steers this far ahead.
    double steeringLag = 0.075;
};

/// Everything the follower may know at one step. Poses are in the map's coordinates, whose origin is the top
/// left corner of the level's bounds.
struct Sighting {
    Pose car;          ///< of its middle
    double speed = 0;  ///< units a second, negative in reverse
    std::optional<double> trailerHeading;
    int stagesDone = 0;
    RoadView road;
};

/// A player's two inputs, each from -1 to 1.
struct Controls {
    double steering = 0;
    double throttle = 0;
};

/// Drives a course with nothing but steering and throttle, mending whatever drift the real car has. A car
/// without a trailer that stands at the end of a stage that is still not done has stopped askew or off to one
/// side: it comes straight out of the target along its length and goes straight in again, more slowly.
class Follower {
public:
    /// The layout must outlive it. `car` drives in place of the one the course was planned for, as in a race.
    Follower(const Layout& layout, Course course, const Pace& pace = {}, const VehicleModel* car = nullptr);
    Follower(const Follower&) = delete;
    Follower& operator=(const Follower&) = delete;

    /// Call it once for every fixed step.
    Controls Drive(const Sighting& sighting);

private:
    void BeginStroke(std::size_t index);
    void Retake();
    void PlanSpeeds();
    void Locate(const RigState& state);
    double Steer(const RigState& state, double speed) const;
    double ChooseSpeed(const Sighting& sighting) const;

    const Stroke& GetStroke() const { return course_[stroke_]; }
    double GetEnd() const { return static_cast<double>(GetStroke().waypoints.size() - 1); }

    const Layout& layout_;
    Course course_;
    Pace pace_;
    const VehicleModel* car_;

    std::size_t stroke_ = 0;
    Rig rig_;
    std::optional<SteeringLaw> law_;
    std::optional<Lookout> lookout_;
    std::vector<double> speeds_;  ///< at each waypoint
    std::size_t nearest_ = 0;
    double progress_ = 0;  ///< in waypoints
    int stepsToWait_ = 0;
    int stepsStuck_ = 0;  ///< standing at the end of a stroke whose stage is not done
    int retakes_ = 0;
};

}  // namespace levelgen
