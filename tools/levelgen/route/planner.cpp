/*
 * Plans the legs of a layout in order. For a leg, a tree of short steps first grows out of the
 * goals and leaves junctions where it can be joined. A coarse grid then takes the cost of the way
 * to the goal, and a second tree, drawn by that grid, grows from the start until a step lands
 * close to a junction. Both trees share the steps, costs and cells, and differ in the sign of
 * their time. A leg without its own start begins where the one before it ended, so it cannot be
 * planned ahead of its turn.
 */
#include "levelgen/route/planner.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <queue>
#include <unordered_map>

#include "levelgen/route/clearance.hpp"
#include "levelgen/route/course.hpp"

namespace levelgen {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// Full lock is 45 degrees; the rest is left for corrections.
constexpr std::array<double, 9> kSteering = {-35, -23, -12, -4, 0, 4, 12, 23, 35};
// The position of the zero angle in kSteering, not an angle; it must follow any change to the
// array.
constexpr int kStraight = 4;
// Counted in positions of kSteering: from 4 degrees, the next step in the same direction may use
// -4 to 23.
constexpr int kWidestSteeringChange = 2;
constexpr int kRollsPerStep = 4;
constexpr double kStep = kRollsPerStep * kWaypointSpacing;
constexpr double kWidestBend = Radians(58);
constexpr double kWidestBendInReverse = Radians(46);

// States that share a cell count as one.
constexpr double kCellSize = 8;
/// For rigs of this length, whose manoeuvres take up much more ground.
constexpr double kLongRig = 190;
constexpr double kLongRigCellSize = 14;
constexpr double kCellTurn = Radians(5);
constexpr double kCellBend = Radians(8);

// How closely the two trees must agree to meet.
constexpr double kMeetingOffset = 2;
constexpr double kMeetingGap = 2.5;
constexpr double kMeetingTurn = Radians(2);
constexpr double kMeetingBend = Radians(5);
/// The follower needs this many steps after a meeting to take up the difference.
constexpr int kStepsAfterMeeting = 3;

// Costs, in units of easy driving, and surcharges as shares of a step.
constexpr double kCuspCost = 110;
// Charged for each position moved in kSteering, so going from straight to full lock costs 4 * 4 =
// 16.
constexpr double kSteeringChangeCost = 4;
constexpr double kReverseSurcharge = 0.8;
constexpr double kTrailerReverseSurcharge = 1.2;
constexpr double kFullLockSurcharge = 0.3;
constexpr double kNarrownessSurcharge = 2.5;
constexpr double kWrongWaySurcharge = 0.5;
constexpr double kWrongWayInTrafficSurcharge = 3;
constexpr double kLaneHalfWidth = 56;

constexpr double kGuideCell = 10;
constexpr double kGuideWeight = 1.12;
constexpr std::size_t kMostExpansions = 250'000;
/// The search goes on for this long after its first find, for a better one.
constexpr std::size_t kPolishExpansions = 25'000;

struct Margins {
    double least;
    double comfortable;
};
constexpr Margins kCarMargins = {4.5, 18};
constexpr Margins kTrailerMargins = {6.5, 20};
constexpr Margins kRaceMargins = {9, 30};

using Queue =
    std::priority_queue<std::pair<double, int>, std::vector<std::pair<double, int>>, std::greater<>>;

/// A value for each square of a coarse grid over the map.
template <class T>
class Grid {
public:
    Grid(Vec size, T initial)
        : columns_(static_cast<int>(size.x / kGuideCell) + 1),
          values_(columns_ * (static_cast<int>(size.y / kGuideCell) + 1), initial) {}

    /// The point must be on the map.
    int IndexOf(Vec point) const {
        return static_cast<int>(point.y / kGuideCell) * columns_ + static_cast<int>(point.x / kGuideCell);
    }
    Vec CentreOf(int index) const { return Vec{index % columns_ + 0.5, index / columns_ + 0.5} * kGuideCell; }
    T& operator[](int index) { return values_[index]; }
    const T& At(Vec point) const { return values_[IndexOf(point)]; }

private:
    int columns_;
    std::vector<T> values_;
};

/// The direction of the nearest lane at each place; zero where there is none.
Grid<Vec> MapLaneDirections(const Map& map) {
    Grid<Vec> directions(map.size, {});
    Grid<double> nearest(map.size, kLaneHalfWidth);
    for (const Lane& lane : map.lanes) {
        for (const Pose& pose : PosesAlong(lane.line, kGuideCell / 2)) {
            for (double side = -kLaneHalfWidth; side <= kLaneHalfWidth; side += kGuideCell / 2) {
                const Vec point = pose.Moved(0, side).at;
                // The bounds test must come first, since At does not check its point. On a tie the
                // lane that came first stays.
                if (!map.GetBounds().Contains(point) || std::abs(side) >= nearest.At(point)) continue;
                nearest[nearest.IndexOf(point)] = std::abs(side);
                directions[directions.IndexOf(point)] = Direction(pose.heading);
            }
        }
    }
    return directions;
}

// Good for one call of Plan: the goal tree, the junctions and the guide are filled once and not
// cleared. The leg and the lanes are kept by reference and must outlive it.
class LegPlanner {
public:
    LegPlanner(const Layout& layout, const Leg& leg, const Grid<Vec>& lanes)
        : leg_(leg),
          rig_(leg.rig),
          margins_(layout.IsRace() ? kRaceMargins
                   : rig_.trailer  ? kTrailerMargins
                                   : kCarMargins),
          wrongWaySurcharge_(layout.IsRace()             ? 0
                             : layout.trafficSeconds > 0 ? kWrongWayInTrafficSurcharge
                                                         : kWrongWaySurcharge),
          cellSize_(rig_.car->size.x + (rig_.trailer ? rig_.trailer->size.x : 0) > kLongRig ? kLongRigCellSize
                                                                                            : kCellSize),
          clearance_(*layout.map, leg),
          lanes_(lanes),
          guide_(layout.map->size, kInfinity) {
        for (std::size_t i = 0; i < kSteering.size(); ++i) curvatures_[i] = rig_.GetCurvature(kSteering[i]);
    }

    /// `rolling`: the car arrives at the start moving forwards.
    std::optional<LegPlan> Plan(const RigState& start, bool rolling) {
        // ComputeGuide starts from the first node of the goal tree, so it must not run when
        // nothing was planted; the test for junctions sees to that.
        GrowGoalTree();
        if (junctions_.empty()) return std::nullopt;
        ComputeGuide();
        return Search(start, rolling);
    }

private:
    struct Node {
        RigState state;
        double cost = 0;
        int parent = -1;
        int steering = kStraight;
        int direction = 0;  ///< as driven, between here and the parent; 0 for a root at rest
        int run = 0;        ///< steps since the direction changed
        double gap = 0;
        int rolls = kRollsPerStep;  ///< fewer for a step that is cut short to meet the other tree
    };

    struct Tree {
        int time;  ///< 1 from the start, -1 from the goal
        std::vector<Node> nodes;
        std::unordered_map<std::uint64_t, int> holders;  ///< the best node of each cell
        Queue open;
    };

    // Packs x, y, heading and bend into 12 bits each, with the direction above them. The mask
    // makes negative indices wrap: a bend of -8 degrees gives -1, stored as 4095. Without the
    // bend, nodes that differ in it share a cell, and GetMeetingCost has to compare it.
    std::uint64_t CellOf(const Node& node, bool withBend) const {
        const auto index = [](double value, double size) {
            return static_cast<std::uint64_t>(std::lround(value / size) & 0xFFF);
        };
        const Pose& axle = node.state.axle;
        // Keeps headings on either side of the wrap together: -180 becomes 180, and both give
        // index 36. Between -2.5 and 0 nothing is added, so that -1 and 1 degrees both give 0.
        const double heading = axle.heading < -kCellTurn / 2 ? axle.heading + 2 * kPi : axle.heading;
        return index(axle.at.x, cellSize_) | index(axle.at.y, cellSize_) << 12 |
               index(heading, kCellTurn) << 24 | index(withBend ? node.state.GetBend() : 0, kCellBend) << 36 |
               std::uint64_t(node.direction + 1) << 48;
    }

    void Plant(Tree& tree, const Node& root) const {
        tree.holders[CellOf(root, true)] = static_cast<int>(tree.nodes.size());
        tree.open.emplace(root.cost, static_cast<int>(tree.nodes.size()));
        tree.nodes.push_back(root);
    }

    /// The cheapest node that still holds its cell, or -1.
    int TakeNext(Tree& tree) const {
        while (!tree.open.empty()) {
            const int index = tree.open.top().second;
            tree.open.pop();
            // A root passes even if another node has taken its cell, so two goals in one cell both
            // grow. For other nodes, a lost cell marks an entry that a cheaper node has replaced.
            if (tree.nodes[index].parent < 0 || tree.holders[CellOf(tree.nodes[index], true)] == index)
                return index;
        }
        return -1;
    }

    double GetStepCost(const Node& from, const Node& to) const {
        const double lock = kSteering[to.steering] / kSteering.back();
        const double narrowness = 1 - to.gap / margins_.comfortable;
        double rate = 1 + kFullLockSurcharge * lock * lock + kNarrownessSurcharge * narrowness * narrowness;
        if (to.direction < 0) rate += rig_.trailer ? kTrailerReverseSurcharge : kReverseSurcharge;
        if (const Vec lane = lanes_.At(to.state.axle.at); Dot(lane, lane) > 0) {
            // Forwards, the surcharge runs from nothing along the lane through half across it to
            // the whole against it. In reverse the whole is due whichever way the car faces.
            const double along = to.direction < 0 ? -1 : Dot(lane, Direction(to.state.axle.heading));
            rate += wrongWaySurcharge_ * (1 - along) / 2;
        }
        // A root at rest has direction 0, so setting off from it is no cusp.
        const bool cusp = from.direction == -to.direction;
        return rate * kStep +
               (cusp ? kCuspCost : kSteeringChangeCost * std::abs(to.steering - from.steering));
    }

    /// Calls `visit` with every node that one step from the node at `index` leads to.
    template <class Visit>
    void Expand(const Tree& tree, int index, const Visit& visit) const {
        // A copy, because `visit` may add to tree.nodes, and a reference would dangle once the
        // vector grows.
        const Node from = tree.nodes[index];
        for (const int direction : {1, -1}) {
            const bool sameWay = direction == from.direction;
            // A root that is already rolling may not leave against its direction; one at rest may
            // go both ways.
            if (from.parent < 0 && from.direction == -direction) continue;
            for (int steering = 0; steering < static_cast<int>(kSteering.size()); ++steering) {
                // After a cusp or from rest the wheel may jump to -35, -12, 0, 12 or 35.
                if (sameWay ? std::abs(steering - from.steering) > kWidestSteeringChange : steering % 2 == 1)
                    continue;
                Node to{from.state,          0, index, steering, direction, sameWay ? from.run + 1 : 1,
                        margins_.comfortable};
                for (int roll = 1; roll <= kRollsPerStep && to.gap >= margins_.least; ++roll) {
                    // In the goal's tree time is -1, so a step driven forwards rolls the state
                    // backwards.
                    to.state =
                        rig_.Roll(to.state, curvatures_[steering], tree.time * direction * kWaypointSpacing);
                    // Half way is worth a look only when the step begins near something.
                    const bool look = roll == kRollsPerStep ||
                                      (2 * roll == kRollsPerStep && from.gap < margins_.comfortable);
                    if (look) to.gap = clearance_.Measure(to.state, to.gap);
                }
                if (to.gap < margins_.least ||
                    std::abs(to.state.GetBend()) > (direction > 0 ? kWidestBend : kWidestBendInReverse))
                    continue;
                to.cost = from.cost + GetStepCost(from, to);
                visit(to);
            }
        }
    }

    void Offer(Tree& tree, const Node& node, double estimate) const {
        const int index = static_cast<int>(tree.nodes.size());
        const auto [holder, isNew] = tree.holders.try_emplace(CellOf(node, true), index);
        // From the start, a newcomer must be cheaper by more than 1: against a holder at 100, one
        // at 99 is refused. The replaced node stays in the vector, as other nodes may name it as
        // their parent.
        if (!isNew && tree.nodes[holder->second].cost <= node.cost + (tree.time > 0 ? 1 : 0)) return;
        holder->second = index;
        tree.nodes.push_back(node);
        tree.open.emplace(node.cost + estimate, index);
    }

    /// Lets the search join the goal's tree anywhere on the step that led to `node`.
    void AddJunctions(Node node) {
        // Shortens the step one roll at a time towards its parent, storing it with 4, 3, 2 and 1
        // rolls. The cost falls by the bare distance, so the step's surcharges stay in it.
        for (; node.rolls > 0; --node.rolls) {
            junctions_.emplace(CellOf(node, false), node);
            node.state = rig_.Roll(node.state, curvatures_[node.steering], node.direction * kWaypointSpacing);
            node.cost -= kWaypointSpacing;
        }
    }

    void GrowGoalTree() {
        for (const RigState& goal : leg_.goals) {
            if (clearance_.Measure(goal, margins_.least) < margins_.least) continue;
            // A goal with its trailer 10 degrees askew starts 10 dearer than a straight one.
            // Rounding comes before planting, so the tree grows from the state that will be
            // stored.
            Plant(goalTree_, {.state = RoundForStorage(goal),
                              .cost = std::abs(Degrees(goal.GetBend())),
                              .direction = leg_.stops ? 0 : 1});
        }
        const std::size_t wanted = (rig_.trailer ? 90'000 : 24'000) / (leg_.stops ? 1 : 4);
        for (std::size_t grown = 0; grown < wanted; ++grown) {
            const int index = TakeNext(goalTree_);
            if (index < 0) break;
            // Expand may move the nodes, so this reference must not be used after it.
            const Node& node = goalTree_.nodes[index];
            // A trailer forgives a small mismatch only when it is pulled.
            if (node.run >= kStepsAfterMeeting && (!rig_.trailer || node.direction > 0)) {
                AddJunctions(node);
            }
            Expand(goalTree_, index, [&](const Node& next) { Offer(goalTree_, next, 0); });
        }
    }

    /// The way to the goal from everywhere, for something as wide as the car that can turn on the spot.
    void ComputeGuide() {
        const DistanceField& field = clearance_.GetField();
        const double halfWidth = rig_.car->size.y / 2;
        Queue open;
        // With several goals, the guide leads to the first one planted.
        const int goal = guide_.IndexOf(goalTree_.nodes.front().state.axle.at);
        guide_[goal] = 0;
        open.emplace(0, goal);
        for (; !open.empty(); open.pop()) {
            const auto [cost, index] = open.top();
            if (cost > guide_[index]) continue;
            for (int x = -2; x <= 2; ++x) {
                for (int y = -2; y <= 2; ++y) {
                    const Vec hop = Vec{double(x), double(y)} * kGuideCell;
                    const Vec next = guide_.CentreOf(index) + hop;
                    const double gap = field.At(next) - halfWidth;
                    // Leaves out hops with both parts even, which are no hop at all or two shorter
                    // ones in a row; 16 remain. The gap may fall 7 units short of the least,
                    // because cell centres are coarse samples of a path.
                    if ((x % 2 == 0 && y % 2 == 0) || gap < margins_.least - kGuideCell * 0.7) continue;
                    const double narrowness = std::clamp(1 - gap / margins_.comfortable, 0.0, 0.6);
                    const Vec lane = lanes_.At(next);
                    // Hops lead away from the goal and the car drives against them, so a hop along
                    // the lane is the wrong way.
                    const double wrongWay =
                        Dot(lane, lane) > 0 ? wrongWaySurcharge_ * (1 + Dot(lane, hop) / Length(hop)) / 2 : 0;
                    const double total =
                        cost + Length(hop) * (1 + kNarrownessSurcharge * narrowness * narrowness + wrongWay);
                    if (total >= guide_.At(next)) continue;
                    guide_[guide_.IndexOf(next)] = total;
                    open.emplace(total, guide_.IndexOf(next));
                }
            }
        }
    }

    /// What joining the two trees at these nodes costs in all.
    double GetMeetingCost(const Node& outward, const Node& inward) const {
        const Vec offset = inward.state.axle.ToLocal(outward.state.axle.at);
        const double turn = std::abs(WrapAngle(outward.state.axle.heading - inward.state.axle.heading));
        const double bend = std::abs(outward.state.GetBend() - inward.state.GetBend());
        if (std::abs(offset.y) > kMeetingOffset || std::abs(offset.x) > kMeetingGap || turn > kMeetingTurn ||
            bend > kMeetingBend)
            return kInfinity;
        const double stray =
            std::abs(offset.y) + turn * rig_.car->size.x + (rig_.trailer ? bend * rig_.trailer->size.x : 0);
        // The mismatch, as a sideways reach at the end of the rig, must fit in the room beyond the
        // least margin, plus 1: a gap of 6.5 for a car allows 3.
        if (stray > inward.gap - margins_.least + 1) return kInfinity;
        return outward.cost + inward.cost + stray +
               kSteeringChangeCost * std::abs(outward.steering - inward.steering);
    }

    std::optional<LegPlan> Search(const RigState& start, bool rolling) {
        Tree tree{1};
        Plant(tree, {.state = RoundForStorage(start), .direction = rolling ? 1 : 0});
        std::optional<std::pair<Node, Node>> meeting;
        double best = kInfinity;
        for (std::size_t left = kMostExpansions;
             left > 0 && !tree.open.empty() && tree.open.top().first < best; --left) {
            const int index = TakeNext(tree);
            if (index < 0) break;
            Expand(tree, index, [&](const Node& next) {
                // The cell holds the direction too, so both halves run the same way where they
                // join and no cusp is due.
                const auto [first, last] = junctions_.equal_range(CellOf(next, false));
                for (auto other = first; other != last; ++other) {
                    const double cost = GetMeetingCost(next, other->second);
                    if (cost >= best) continue;
                    if (!meeting) left = kPolishExpansions;
                    best = cost;
                    // Kept as copies because Offer may refuse `next`, which then has no index in
                    // the tree.
                    meeting = {next, other->second};
                }
                const double toGo = guide_.At(next.state.axle.at);
                // Places that the guide never reached are dropped here.
                if (toGo < kInfinity) Offer(tree, next, kGuideWeight * toGo);
            });
        }
        if (!meeting) return std::nullopt;
        return LegPlan{Unwind(tree, meeting->first), Unwind(goalTree_, meeting->second)};
    }

    // Follows the parents to the root, whose state becomes the drive's start, and merges
    // neighbouring steps of equal steering and direction: a junction with 3 rolls and a whole step
    // give one move of 7 spacings. In the goal's tree the signs are turned, so the moves run
    // backwards from the goal.
    static Drive Unwind(const Tree& tree, Node node) {
        std::vector<Move> moves;
        for (; node.parent >= 0; node = tree.nodes[node.parent]) {
            const Move move{kSteering[node.steering],
                            tree.time * node.direction * node.rolls * kWaypointSpacing};
            if (!moves.empty() && moves.back().steering == move.steering &&
                moves.back().distance * move.distance > 0) {
                moves.back().distance += move.distance;
            } else {
                moves.push_back(move);
            }
        }
        std::ranges::reverse(moves);
        return {node.state, moves};
    }

    const Leg& leg_;
    // Must stay above margins_ and cellSize_: members are initialised in the order of declaration,
    // and those two read it.
    Rig rig_;
    Margins margins_;
    double wrongWaySurcharge_;
    double cellSize_;
    Clearance clearance_;
    const Grid<Vec>& lanes_;
    Grid<double> guide_;
    std::array<double, kSteering.size()> curvatures_{};
    Tree goalTree_{-1};
    std::unordered_multimap<std::uint64_t, Node> junctions_;  ///< where the goal's tree can be joined
};

}  // namespace

Solution Solve(const Layout& layout) {
    const Grid<Vec> lanes = MapLaneDirections(*layout.map);
    Solution solution;
    const auto plan = [&](const Leg& leg, bool rolling) {
        // The inward drive starts at the goal, so this is where the last leg ended, as rounded for
        // storage. The first leg must bring its own start.
        const RigState start = leg.start ? *leg.start : solution.back().inward.start;
        // A trailer that was left behind no longer bends the rig.
        const auto found =
            LegPlanner(layout, leg, lanes)
                .Plan({start.axle, leg.rig.trailer ? start.trailerHeading : start.axle.heading}, rolling);
        if (!found)
            throw bake::SourceError(layout.source,
                                    "no way leads through stage " + std::to_string(leg.stage + 1));
        solution.push_back(*found);
    };
    // A leg is entered rolling when the one before it does not stop.
    for (std::size_t i = 0; i < layout.legs.size(); ++i)
        plan(layout.legs[i], i > 0 && !layout.legs[i - 1].stops);
    if (layout.secondStart) plan(*layout.secondStart, false);
    return solution;
}

}  // namespace levelgen
