/*
 * Turns the stored plans of a level into strokes of evenly spaced waypoints. TraceCourse checks
 * that each plan still fits its leg, rolls the rig through the plan's moves in short steps, and
 * starts a new stroke wherever the direction changes or a stage has ended. A plan has two halves:
 * one driven from the start, and one driven from the goal, which is turned round to finish the
 * way.
 */
#include "levelgen/route/course.hpp"

#include <algorithm>

namespace levelgen {
namespace {

/// A stored leg may start and end this far from where its layout wants it, since the follower mends small
/// offsets.
constexpr double kEndTolerance = 6;

struct Step {
    RigState from;
    RigState to;
    double curvature;
    int direction;
};

std::vector<Step> Integrate(const Rig& rig, const Drive& drive) {
    std::vector<Step> steps;
    RigState state = drive.start;
    for (const Move& move : drive.moves) {
        const int direction = move.distance < 0 ? -1 : 1;
        const double curvature = rig.GetCurvature(move.steering);
        // Distances are rounded to whole steps: 10 units become 3 steps or 12 units, and less than
        // 2 units become none.
        for (long i = std::lround(std::abs(move.distance) / kWaypointSpacing); i > 0; --i) {
            steps.push_back(
                {state, rig.Roll(state, curvature, direction * kWaypointSpacing), curvature, direction});
            state = steps.back().to;
        }
    }
    return steps;
}

std::vector<Step> Integrate(const Rig& rig, const LegPlan& plan) {
    std::vector<Step> steps = Integrate(rig, plan.outward);
    const std::vector<Step> inward = Integrate(rig, plan.inward);
    for (auto step = inward.rbegin(); step != inward.rend(); ++step) {
        // Taking the steps last to first, with ends swapped and direction negated, makes the half
        // that began at the goal arrive there. The curvature keeps its sign, as the path is the
        // same.
        steps.push_back({step->to, step->from, step->curvature, -step->direction});
    }
    return steps;
}

bool Matches(const Leg& leg, const LegPlan& plan) {
    const auto near = [](const RigState& a, const RigState& b) {
        // Only the axle is compared, and its heading may differ by about 8 degrees.
        return Length(a.axle.at - b.axle.at) < kEndTolerance &&
               Dot(Direction(a.axle.heading), Direction(b.axle.heading)) > 0.99;
    };
    return !plan.inward.moves.empty() && (!leg.start || near(*leg.start, plan.outward.start)) &&
           std::ranges::any_of(leg.goals,
                               [&](const RigState& goal) { return near(goal, plan.inward.start); });
}

}  // namespace

Course TraceCourse(const Layout& layout, const Solution& solution, bool fromSecondStart) {
    const auto stale = [&] {
        return bake::SourceError(layout.source, "no stored solution fits this level: run `levelgen solve " +
                                                    std::to_string(layout.number) + "`");
    };
    // The plan for the second start comes last: three legs and a second start need four plans, and
    // the fourth then stands in for the first.
    if (solution.size() != layout.legs.size() + (layout.secondStart ? 1 : 0)) throw stale();

    Course course;
    for (std::size_t i = 0; i < layout.legs.size(); ++i) {
        const bool other = fromSecondStart && i == 0;
        const Leg& leg = other ? layout.secondStart.value() : layout.legs[i];
        const LegPlan& plan = other ? solution.back() : solution[i];
        if (!Matches(leg, plan)) throw stale();
        for (const Step& step : Integrate(leg.rig, plan)) {
            if (course.empty() || course.back().endsStage || course.back().direction != step.direction) {
                course.push_back({leg.rig, step.direction, {{step.from}}});
            }
            std::vector<Waypoint>& waypoints = course.back().waypoints;
            // The last waypoint is written again, because its curvature and stage belong to the
            // step that leaves it. Two steps thus give three waypoints, and the final one keeps
            // the curvature of its arrival.
            waypoints.back() = {step.from, step.curvature, leg.stage};
            waypoints.push_back({step.to, step.curvature, leg.stage});
        }
        // Without a stop, the next leg continues this stroke if it sets off in the same direction.
        course.back().endsStage = leg.stops;
    }
    return course;
}

double MeasureLength(const Course& course) {
    double length = 0;
    for (const Stroke& stroke : course) length += stroke.GetLength();
    return length;
}

}  // namespace levelgen
