#include "playtest/driver/autopilot.hpp"

#include <cmath>
#include <tuple>

#include "engine/input/dead_zones.hpp"
#include "game/entities/controls/control_helpers.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/traffic/traffic_light_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/traffic/traffic_manager.hpp"

namespace playtest {
namespace {

using levelgen::Vec;

constexpr double kUnitsPerMetre = 20;
constexpr int kHalvings = 20;
/// Keys hold the wheel where the follower wants it only on average, so with keys the follower takes bends and
/// reverses this much slower: the car then strays less from its way meanwhile.
constexpr double kKeyPace = 0.7;
/// The wheel comes round to a held key within a few frames, and the keys change only every few, so with keys
/// the follower also steers this much further ahead.
constexpr double kKeyLagSeconds = 0.05;

/// How far to move an axis for the game to read `wanted`.
float GetAxisPosition(double wanted, float deadZone) {
    float low = 0;
    float high = 1;
    for (int i = 0; i < kHalvings && wanted != 0; ++i) {
        const float middle = (low + high) / 2;
        (ProgressiveCurve(WithoutDeadZone(middle, deadZone)) < std::abs(wanted) ? low : high) = middle;
    }
    return wanted < 0 ? -low : low;
}

const levelgen::VehicleModel& GetModel(const CarController& car) {
    return Autopilot::GetWorkshop().GetFleet().at(car.GetTemplate().name);
}

levelgen::Pace ForKeys(levelgen::Pace pace) {
    pace.reverseSpeed *= kKeyPace;
    // The same bends at a lower speed.
    pace.cornering *= kKeyPace * kKeyPace;
    pace.steeringLag += kKeyLagSeconds;
    return pace;
}

/// Where the keys hold the wheel on average until the next key change, with `side` held (-1 left, 0 none,
/// 1 right).
double GetMeanSteering(float steering, int side) {
    double sum = 0;
    for (int i = 0; i < kStepsPerKeyChange; ++i) {
        steering = DriveInput::SmoothSteering(steering, static_cast<float>(side));
        sum += steering;
    }
    return sum / kStepsPerKeyChange;
}

}  // namespace

int SteeringKeys::Choose(float steering, double wanted) {
    int side = 0;
    double miss = HUGE_VAL;
    double turned = 0;
    for (const int candidate : {-1, 0, 1}) {
        const double mean = GetMeanSteering(steering, candidate);
        const double candidateMiss = std::abs(owed_ + wanted - mean);
        if (candidateMiss < miss) std::tie(side, miss, turned) = std::tuple(candidate, candidateMiss, mean);
    }
    owed_ += wanted - turned;
    return side;
}

const levelgen::Workshop& Autopilot::GetWorkshop() {
    static const levelgen::Workshop workshop;
    return workshop;
}

Autopilot::Autopilot(Driver& driver, LevelPlayState& run, int level, Hands hands, const levelgen::Pace& pace)
    : driver_(driver), run_(run), hands_(hands), layout_(GetWorkshop().GetLayout(level)) {
    const CarController& car = *run.GetCurrentCar();
    const auto distanceTo = [&](int start) {
        return Length(layout_.vehicles[start].pose.at - GetPose(car).at);
    };
    const bool second = layout_.IsRace() && distanceTo(1) < distanceTo(0);
    follower_.emplace(layout_, GetWorkshop().GetCourse(layout_, second),
                      hands_ == Hands::Keys ? ForKeys(pace) : pace,
                      layout_.IsRace() ? &GetModel(car) : nullptr);
    if (hands_ == Hands::Controller) driver_.GetInput().SendGamePadConnected(true);
}

Autopilot::~Autopilot() {
    if (hands_ == Hands::Keys) {
        ReleaseKeys();
        return;
    }
    MoveController({});
    driver_.GetInput().SendGamePadConnected(false);
}

levelgen::Pose Autopilot::GetPose(const CarController& car) const {
    const Vector2 metres = car.GetBodyPosition();
    return {Vec{metres.x, metres.y} * kUnitsPerMetre + layout_.map->size * 0.5, car.GetHeading()};
}

levelgen::Sighting Autopilot::Look() const {
    const CarController& car = *run_.GetCurrentCar();
    levelgen::Sighting sighting{.car = GetPose(car),
                                .speed = car.GetForwardSpeed() * kUnitsPerMetre,
                                .stagesDone = run_.GetStageIndex()};
    if (const CarController* trailer = car.GetTrailerController())
        sighting.trailerHeading = trailer->GetHeading();
    for (const EntityPtr& entity : run_.GetTraffic()->GetActiveCars()) {
        const CarController& other = *entity->Get<CarController>();
        sighting.road.traffic.push_back(
            {{GetPose(other), GetModel(other).size}, other.GetForwardSpeed() * kUnitsPerMetre});
    }
    for (const EntityPtr& entity : run_.GetSpawnedA()) {
        const TrafficLightComponent& light = *entity->Get<TrafficLightComponent>();
        const Vec middle =
            Vec{light.GetMidpoint().x, light.GetMidpoint().y} * kUnitsPerMetre + layout_.map->size * 0.5;
        if (!light.IsGreen()) sighting.road.closedLights.push_back(middle);
    }
    return sighting;
}

void Autopilot::MoveController(const levelgen::Controls& controls) {
    const float trigger = GetAxisPosition(controls.throttle, kTriggerDeadZone);
    driver_.GetInput().SendAxes({.leftStick = {GetAxisPosition(controls.steering, kStickDeadZone), 0},
                                 .leftTrigger = std::max(0.0f, -trigger),
                                 .rightTrigger = std::max(0.0f, trigger)});
}

void Autopilot::ReleaseKeys() {
    for (const Keys key : {Keys::Left, Keys::Right, Keys::Up, Keys::Down})
        driver_.GetInput().SendKey(key, false);
    steeringKeys_.Forget();
}

/// Keys are on or off, so the speed comes from tapping them, and the wheel from holding one key or none at a
/// time.
void Autopilot::PressKeys(const levelgen::Controls& controls) {
    if (run_.GetStepCount() % kStepsPerKeyChange == 0) {
        const CarController& car = *run_.GetCurrentCar();
        const double wanted = controls.throttle * GetModel(car).topSpeed * (controls.throttle < 0 ? 0.5 : 1);
        const double speed = car.GetForwardSpeed() * kUnitsPerMetre;
        // Where the wheel on the screen stands.
        const DriveInput* drive = run_.GetInput();
        const int side = steeringKeys_.Choose(drive ? drive->GetSteering() : 0, controls.steering);
        InputHub& input = driver_.GetInput();
        input.SendKey(Keys::Left, side < 0);
        input.SendKey(Keys::Right, side > 0);
        input.SendKey(Keys::Up, wanted > 0 && speed < wanted);
        input.SendKey(Keys::Down, wanted < 0 && speed > wanted);
    }
}

void Autopilot::Step() {
    Steer();
    driver_.Advance();
}

void Autopilot::Steer() {
    // While the level stands still, for a countdown or a camera move, the inputs stay as they are.
    if (std::exchange(lastStep_, run_.GetStepCount()) != run_.GetStepCount()) {
        const levelgen::Controls controls = follower_->Drive(Look());
        hands_ == Hands::Controller ? MoveController(controls) : PressKeys(controls);
    }
    // A key that is held through a pause has to be pressed anew.
    if (hands_ == Hands::Keys && run_.IsPaused()) ReleaseKeys();
}

bool Autopilot::DriveToEnd(const std::function<bool()>& stop, TimeSpan limit) {
    for (TimeSpan spent; spent < limit && run_.GetState() == RunState::Running && !(stop && stop());
         spent += kFixedStep)
        Step();
    return run_.GetState() == RunState::Finished;
}

}  // namespace playtest
