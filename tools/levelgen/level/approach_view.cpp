#include "levelgen/level/approach_view.hpp"

#include <fmt/format.h>

#include "levelgen/level/start_view.hpp"

namespace levelgen {
namespace {

/// One place on the way to a target: where the camera aims and where the car stands.
struct Look {
    Vec aim;
    Vec car;
};

/// The places of the way that work towards each stage, in the order driven.
std::vector<std::vector<Look>> CollectLooks(const Layout& layout, const Course& course) {
    std::vector<std::vector<Look>> looks(layout.stages.size());
    for (const Stroke& stroke : course) {
        const Rig& rig = stroke.rig;
        for (const Waypoint& waypoint : stroke.waypoints) {
            const auto index = static_cast<std::size_t>(waypoint.stage);
            if (index >= layout.stages.size()) continue;
            // The trailer goes into a drop's target, and backing, the camera watches it.
            const bool towedIn = layout.stages[index].kind == Stage::Kind::Drop && rig.trailer;
            const Pose car = rig.GetCarPose(waypoint.state);
            const bool backing = stroke.direction < 0;
            const Vec aim = towedIn && backing ? rig.GetTrailerPose(waypoint.state).at
                                               : GetRestingAim(car, rig.car->size.x, backing);
            looks[index].push_back({aim, car.at});
        }
    }
    return looks;
}

/// Why the controls hide the stage's target on the way along `looks`, in the first scheme of `footprint`
/// that hides it, or with the bar as well when `everyScheme` is set; empty when none does.
std::string FindHiding(const Box& bounds, const Stage& stage, double length, const std::vector<Look>& looks,
                       const game::ControlsFootprint& footprint, bool everyScheme) {
    const auto approach = static_cast<std::size_t>(kApproachLengths * length / kWaypointSpacing);
    const std::size_t first = looks.size() > approach ? looks.size() - approach : 0;
    std::vector<CoveredShares> shares;
    for (std::size_t i = first; i < looks.size(); ++i)
        shares.push_back(MeasureCoveredShares(footprint, bounds, looks[i].aim, stage.area));
    const auto lineUp = static_cast<std::size_t>(kLineUpLengths * length / kWaypointSpacing);
    for (std::size_t scheme = 0; scheme < (everyScheme ? game::kControlsSchemes.size() : 1); ++scheme) {
        std::vector<double> covered;
        for (const CoveredShares& share : shares)
            covered.push_back(everyScheme ? share.controlsOrBar[scheme] : share.controls[scheme]);
        const ApproachCover cover = JudgeApproach(covered, lineUp);
        if (cover.kind == ApproachCover::Kind::Shown) continue;
        const Vec car = looks[first + cover.place].car;
        const ScreenCover screen{&footprint, game::kControlsSchemes[scheme], "the controls"};
        return fmt::format("the controls{} on {} on the way, {}, with the car at {:.0f} {:.0f}",
                           everyScheme ? " or the bar" : "", screen.DescribeScreen(),
                           cover.kind == ApproachCover::Kind::LiningUp
                               ? std::string("as it lines up")
                               : fmt::format("for {:.0f}% of the approach", 100 * cover.share),
                           car.x, car.y);
    }
    return {};
}

}  // namespace

std::vector<std::string> FindTargetsHiddenOnTheWay(const Layout& layout, const Course& course,
                                                   bool everyScheme) {
    const Box bounds = layout.map->GetBounds();
    const std::vector<std::vector<Look>> looks = CollectLooks(layout, course);
    std::vector<std::string> hidden;
    for (std::size_t index = 0; index < layout.stages.size(); ++index) {
        const Stage& stage = layout.stages[index];
        if (stage.kind == Stage::Kind::Checkpoint || looks[index].empty()) continue;
        const bool towedIn = stage.kind == Stage::Kind::Drop && stage.rig.trailer;
        const double length = (towedIn ? stage.rig.trailer : stage.rig.car)->size.x;
        for (const game::ControlsFootprint& footprint : game::kControlsFootprints) {
            const std::string why = FindHiding(bounds, stage, length, looks[index], footprint, everyScheme);
            if (why.empty()) continue;
            hidden.push_back(
                fmt::format("{}: the target of stage {} lies under {}", stage.origin, index + 1, why));
            break;
        }
    }
    return hidden;
}

ApproachCover JudgeApproach(const std::vector<double>& covered, std::size_t lineUp) {
    ApproachCover cover;
    std::size_t hidden = 0;
    for (std::size_t i = 0; i < covered.size(); ++i) {
        if (covered[i] < kHiddenShare) continue;
        if (hidden++ == 0) cover.place = i;
        if (covered.size() - i <= lineUp) {
            cover.kind = ApproachCover::Kind::LiningUp;
            cover.place = i;
            return cover;
        }
    }
    if (covered.empty()) return cover;
    cover.share = static_cast<double>(hidden) / static_cast<double>(covered.size());
    if (cover.share > kHiddenApproachShare) cover.kind = ApproachCover::Kind::Approaching;
    return cover;
}

void RequireTargetsShown(const Layout& layout, const Course& course) {
    if (!layout.hiddenTargets.empty()) throw bake::SourceError({}, layout.hiddenTargets.front());
    // A lesson shows where to go with any of the controls, and the bar hides it on the way as well.
    const std::vector<std::string> hidden =
        FindTargetsHiddenOnTheWay(layout, course, layout.number <= kLessonCount);
    if (!hidden.empty()) throw bake::SourceError({}, hidden.front());
}

}  // namespace levelgen
