/*
 * Simulates a drive through a level in a physics world of its own. Run sets up the car and any
 * trailer, then repeats one cycle: observe the vehicles, ask the follower for controls, apply them
 * and advance the world by a fixed step. After each step it checks whether the current stage is
 * done, and between stages it changes car or trailer as the layout asks. ProvingGround reads the
 * vehicle templates once and gives each drive a fresh Run, so drives have no changing state in
 * common.
 */
#include "testdrive/proving_ground.hpp"

#include <algorithm>
#include <memory>

#include "bake/core/xml_source.hpp"
#include "game/core/level/sprite_sheet_loader.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/vehicle.hpp"
#include "game/physics/physics_world.hpp"
#include "levelgen/level/trail.hpp"
#include "levelgen/route/clearance.hpp"

namespace testdrive {
namespace {

using namespace levelgen;
using Templates = std::map<std::string, game::ObjectTemplate>;

// The physics counts in metres and the map in smaller units: a car at 3.5 metres is at 70 on the
// map. Poses and speeds are converted before the follower sees them.
constexpr double kUnitsPerMetre = 20;
constexpr float kFullLockDegrees = 45;
// The limit is 14400 steps. A drive that gets stuck ends there with finished still false, and so
// can't be perfect.
constexpr std::size_t kMostSteps = 60 * 240;
// The least clearance starts from this figure; each measurement receives the least so far.
constexpr double kAmpleClearance = 20;
/// A little less than a pickup's radius.
constexpr double kPickupReach = 16;

/// One of the game's vehicles, under a player's control.
struct Body {
    Body(const std::shared_ptr<game::PhysicsWorld>& world, const game::ObjectTemplate& definition,
         const game::LevelObjectRecord& record)
        : vehicle(world, transform, definition, &record) {
        vehicle.SetPlayerControlled(true);
    }

    Pose GetPose() const {
        return {Vec{vehicle.GetPosition().x, vehicle.GetPosition().y} * kUnitsPerMetre,
                vehicle.GetRotation()};
    }

    // The transform must stay declared before the vehicle, because members are built in this order
    // and the vehicle's constructor is given the transform.
    game::TransformComponent transform;
    game::Vehicle vehicle;
};

// Holds the state of a single drive. Drive moves the result out at its end, so a Run serves once.
// The layout, templates and options are kept by reference and must outlive it.
class Run {
public:
    // An empty car name leaves the substitute null, and the level's own car is driven; an unknown
    // name makes at() throw. The follower gets the course for the chosen start, while the pickups
    // are laid along the default one. The substitute must be initialised before the follower,
    // which receives it.
    Run(const Workshop& workshop, const Templates& templates, const Layout& layout,
        const DriveOptions& options)
        : layout_(layout),
          templates_(templates),
          options_(options),
          substitute_(options.car.empty() ? nullptr : &workshop.GetFleet().at(options.car)),
          pickups_(LayTrail(layout, workshop.GetCourse(layout)).pickups),
          follower_(layout, workshop.GetCourse(layout, options.fromSecondStart), options.pace, substitute_) {}

    DriveResult Drive() {
        result_.leastClearance = kAmpleClearance;
        const PlacedVehicle& start = layout_.vehicles[options_.fromSecondStart ? 1 : 0];
        // The order matters: a trailer is placed relative to the car, and BeginStage copies the
        // rig, so both vehicles must be in place by then.
        TakeCar(substitute_ ? *substitute_ : *start.model, start.pose);
        if (layout_.towedAtStart) Hitch(*layout_.towedAtStart);
        BeginStage();
        while (!result_.finished && result_.track.size() < kMostSteps) {
            Step();
            if (IsStageDone()) EndStage();
        }
        // Step removes the pickups that the car reaches, so those left over were missed.
        result_.pickupsMissed = static_cast<int>(pickups_.size());
        return std::move(result_);
    }

private:
    const Stage& GetStage() const { return layout_.stages[result_.stagesDone]; }

    // Also used when a stage ends with a change of car. The rig keeps a pointer to the model,
    // which must therefore outlive the run. The pose's heading is converted to degrees for the
    // record.
    void TakeCar(const VehicleModel& model, const Pose& pose) {
        rig_.car = &model;
        car_ = std::make_unique<Body>(
            world_, templates_.at(model.name),
            game::LevelObjectRecord{
                .x = float(pose.at.x), .y = float(pose.at.y), .rotation = float(Degrees(pose.heading))});
    }

    void Hitch(const VehicleModel& model) {
        const game::ObjectTemplate& definition = templates_.at(model.name);
        rig_.trailer = &model;
        // The car works out where the towed body belongs, so the trailer is created in its place
        // behind it and then attached.
        trailer_ = std::make_unique<Body>(world_, definition,
                                          car_->vehicle.BuildTowedPlacement(definition, nullptr));
        car_->vehicle.AttachTrailer(trailer_->vehicle, definition.hitchOffset);
    }

    // The leg is copied so that its rig can be replaced by the one actually driven, which may
    // include a substitute car. A leg must exist for the current stage, as the search result is
    // used unchecked.
    void BeginStage() {
        Leg leg = *std::ranges::find(layout_.legs, result_.stagesDone, &Leg::stage);
        leg.rig = rig_;
        clearance_.emplace(*layout_.map, leg);
    }

    // Records and measures the state before the controls act on it, so the track begins with the
    // starting pose.
    void Step() {
        Sighting sighting{.car = car_->GetPose(),
                          .speed = car_->vehicle.GetForwardSpeed() * kUnitsPerMetre,
                          .stagesDone = result_.stagesDone};
        if (trailer_) sighting.trailerHeading = trailer_->GetPose().heading;
        result_.track.push_back(sighting.car);
        std::erase_if(pickups_, [&](const Trail::Pickup& pickup) {
            // The car's box grows by 2 * 16 = 32 units in its second dimension alone, so the reach
            // extends to the sides and not forwards.
            return Box{sighting.car, rig_.car->size + Vec{0, 2 * kPickupReach}}.Contains(pickup.at);
        });
        // Clearance is measured from the rear axle, not the middle that the track records. Without
        // a trailer its heading is passed as 0.
        const RigState state{sighting.car.Moved(rig_.car->rearAxle), sighting.trailerHeading.value_or(0)};
        result_.leastClearance = clearance_->Measure(state, result_.leastClearance);

        const Controls controls = follower_.Drive(sighting);
        // The follower's wish goes through the game's own input smoothing, which needs the
        // previous value; steering_ carries that from step to step.
        steering_ = game::DriveInput::SmoothSteering(steering_, static_cast<float>(controls.steering));
        car_->vehicle.SetSteering(steering_ * kFullLockDegrees);
        car_->vehicle.SetThrottle(static_cast<float>(controls.throttle));
        // The track has just grown by one, so its size is the number of this step: the first
        // update is told a total time of one fixed step.
        world_->Update(
            {base::kFixedStep * static_cast<std::int64_t>(result_.track.size()), base::kFixedStep});
    }

    // A checkpoint can be passed while moving; the other kinds first need the car to stand. Then
    // each corner of the outline must lie within the area, so three out of four don't count. A
    // Drop stage tests the trailer instead of the car and needs one to be attached.
    bool IsStageDone() const {
        const Stage& stage = GetStage();
        if (stage.kind != Stage::Kind::Checkpoint &&
            car_->vehicle.GetDriveState() != game::DriveState::Standing)
            return false;
        const bool ofTrailer = stage.kind == Stage::Kind::Drop;
        const Points outline =
            (ofTrailer ? trailer_ : car_)->GetPose().ToWorld((ofTrailer ? rig_.trailer : rig_.car)->outline);
        return std::ranges::all_of(outline, [&](Vec corner) { return stage.area.Contains(corner); });
    }

    // The name must belong to a vehicle of the layout, because the result is dereferenced without
    // a check.
    const PlacedVehicle& FindVehicle(const std::string& name) const {
        return *std::ranges::find(layout_.vehicles, name, &PlacedVehicle::name);
    }

    void EndStage() {
        // Taken before the counter goes up, since GetStage would return the next stage afterwards.
        // The reference points into the layout and stays valid.
        const Stage& stage = GetStage();
        result_.finished = ++result_.stagesDone == std::ssize(layout_.stages);
        // After the last stage there is no leg to begin, so this returns before BeginStage looks
        // for one.
        if (result_.finished) return;
        if (stage.kind == Stage::Kind::Hitch) Hitch(*FindVehicle(stage.subject).model);
        if (stage.kind == Stage::Kind::Drop) {
            trailer_.reset();
            // The rig has to forget the trailer along with the body, or the next stage's clearance
            // would still include it.
            rig_.trailer = nullptr;
        }
        // The new car is the layout's own model even if the drive began with a substitute.
        // BeginStage follows last so that it copies the updated rig.
        if (!stage.nextCar.empty())
            TakeCar(*FindVehicle(stage.nextCar).model, FindVehicle(stage.nextCar).pose);
        BeginStage();
    }

    const Layout& layout_;
    const Templates& templates_;
    const DriveOptions& options_;
    const VehicleModel* substitute_;
    std::vector<Trail::Pickup> pickups_;
    Follower follower_;
    std::shared_ptr<game::PhysicsWorld> world_ = std::make_shared<game::PhysicsWorld>();
    Rig rig_;
    std::unique_ptr<Body> car_;
    std::unique_ptr<Body> trailer_;
    std::optional<Clearance> clearance_;
    float steering_ = 0;
    DriveResult result_;
};

}  // namespace

// Each pose in the track stands for one fixed step, so the time is their number times the step's
// length.
double DriveResult::GetSeconds() const {
    return static_cast<double>(track.size()) * base::kFixedStep.GetTotalSeconds();
}

// Keeps a reference to the workshop, which must outlive this object. Templates are stored by name,
// and a later one with the same name replaces the earlier.
ProvingGround::ProvingGround(const Workshop& workshop) : workshop_(workshop) {
    namespace format = game::level_format;
    const bake::XmlSource source(workshop.GetContentRoot() / format::kTemplateFolder /
                                 format::kObjectTemplateFile);
    const auto definitions = game::SpriteSheetLoader::ReadObjects(source.GetRoot());
    for (const game::ObjectTemplate& definition : definitions.value())
        templates_[definition.name] = definition;
}

DriveResult ProvingGround::Drive(const Layout& layout, const DriveOptions& options) const {
    return Run(workshop_, templates_, layout, options).Drive();
}

}  // namespace testdrive
