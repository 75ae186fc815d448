#include "levelgen/level/approach_view.hpp"

#include <fmt/format.h>

#include "levelgen/level/start_view.hpp"

namespace levelgen {

std::vector<std::string> FindTargetsHiddenOnTheWay(const Layout& layout, const Course& course) {
    const Box bounds = layout.map->GetBounds();
    std::vector<std::string> hidden(layout.stages.size());
    for (const Stroke& stroke : course) {
        const Rig& rig = stroke.rig;
        for (const Waypoint& waypoint : stroke.waypoints) {
            const auto index = static_cast<std::size_t>(waypoint.stage);
            if (index >= layout.stages.size() || !hidden[index].empty()) continue;
            const Stage& stage = layout.stages[index];
            if (stage.kind == Stage::Kind::Checkpoint) continue;
            // The trailer goes into a drop's target, and backing, the camera watches it.
            const bool towedIn = stage.kind == Stage::Kind::Drop && rig.trailer;
            const Pose car = rig.GetCarPose(waypoint.state);
            const Pose going = towedIn ? rig.GetTrailerPose(waypoint.state) : car;
            const double length = (towedIn ? rig.trailer : rig.car)->size.x;
            if (Length(going.at - stage.area.pose.at) > kApproachLengths * length) continue;
            const bool backing = stroke.direction < 0;
            const Vec aim = towedIn && backing ? going.at : GetRestingAim(car, rig.car->size.x, backing);
            const auto covering = FindAllCoveringControls(bounds, aim, {stage.area}, true, false, false);
            if (covering.empty()) continue;
            const ScreenCover& first = covering.front();
            hidden[index] = fmt::format(
                "{}: the target of stage {} lies under {} on the screen of {} x {} on the way, with the car "
                "at "
                "{:.0f} {:.0f}",
                stage.origin, index + 1, first.part, first.footprint->pictureWidth,
                first.footprint->pictureHeight, car.at.x, car.at.y);
        }
    }
    std::erase(hidden, std::string());
    return hidden;
}

void RequireLessonTargetsShownOnTheWay(const Layout& layout, const Course& course) {
    if (layout.number > kLessonCount) return;
    const std::vector<std::string> hidden = FindTargetsHiddenOnTheWay(layout, course);
    if (!hidden.empty()) throw bake::SourceError({}, hidden.front());
}

}  // namespace levelgen
