/*
 * Pins down the geometry and motion that levels are built on: splitting regions, distances to
 * edges, overlap of turned boxes, seeded rolls and the path of a towed trailer. Shapes and
 * distances are compared with some slack, because polygons and grids only approximate curves,
 * whereas the rolls must match exactly.
 */
#include <gtest/gtest.h>

#include "levelgen/geometry/dice.hpp"
#include "levelgen/geometry/distance_field.hpp"
#include "levelgen/route/rig.hpp"

namespace levelgen {
namespace {

TEST(Region, SplitsIntoHoleFreePolygonsThatCoverTheSameGround) {
    const Region ring = Region(Box::FromCorner(0, 0, 400, 300)) - Region(Ellipse({200, 150}, {120, 90}));
    Region joined;
    for (const Points& piece : ring.SplitIntoPolygons(12)) {
        EXPECT_LE(piece.size(), 12U);
        // Corners are expected on whole units.
        for (const Vec corner : piece)
            EXPECT_EQ(corner.x + corner.y, std::round(corner.x) + std::round(corner.y));
        joined = joined + Region(piece);
    }
    // Checked both ways with a slack of 2: no ground of the ring is missing, and none is added,
    // such as a filled hole.
    EXPECT_TRUE((ring.Grown(-2) - joined).IsEmpty());
    EXPECT_TRUE((joined - ring.Grown(2)).IsEmpty());
}

TEST(DistanceField, MeasuresToTheNearestEdgeOrHole) {
    const DistanceField field(
        Region(Box::FromCorner(20, 20, 360, 260)) - Region(Ellipse({200, 150}, {30, 30})), {400, 300}, 2);
    // The point (51, 151) is 31 from the left edge at 20. The point (248, 186) is 60 from the
    // hole's centre, less its radius of 30. The others lie in the hole, outside the region or
    // outside the grid, and give 0.
    const struct {
        Vec at;
        double distance;
    } cases[] = {{{51, 151}, 31}, {{248, 186}, 30}, {{200, 150}, 0},
                 {{10, 10}, 0},   {{-50, 100}, 0},  {{900, 100}, 0}};
    for (const auto& c : cases) EXPECT_NEAR(field.At(c.at), c.distance, 1.6) << c.at.x << "," << c.at.y;
}

TEST(Box, OverlapTestsTheTurnedShapeAndNotItsBounds) {
    const Box slanted{{{0, 0}, Radians(45)}, {100, 10}};
    EXPECT_TRUE(slanted.Overlaps({{{30, 30}}, {10, 10}}));
    // The turned box has bounds of about 39 to each side, so this square lies within them, yet far
    // from the diagonal that the box covers.
    EXPECT_FALSE(slanted.Overlaps({{{30, -30}}, {10, 10}}));
}

// The stored solutions steer around cars that these rolls place, so they must never change.
TEST(Dice, RollsTheSameOnEveryMachine) {
    Dice dice("city_school", 7);
    std::vector<int> rolls;
    for (int i = 0; i < 4; ++i) rolls.push_back(dice.Below(1000));
    EXPECT_EQ(rolls, (std::vector<int>{889, 660, 446, 418}));
}

TEST(Rig, ATrailerSettlesWhenPulledAndFoldsWhenPushed) {
    const VehicleModel car{.frontAxle = 30, .rearAxle = -28, .hitch = -52};
    const VehicleModel trailer{.rearAxle = -16, .hitch = 56};
    const Rig rig{&car, &trailer};
    const auto bendAfter = [&](double step) {
        RigState state = rig.PlaceTrailer({{100, 100}, 1}, Radians(10));
        EXPECT_NEAR(Length(rig.GetTrailerPose(state).at - Vec{100, 100}), 0, 1e-9);
        // The trailer's axle is 56 + 16 = 72 behind its hitch, and 18 steps of 4 cover just that
        // length with the wheel straight.
        for (int i = 0; i < 18; ++i) state = rig.Roll(state, 0, step);
        return Degrees(state.GetBend());
    };
    // Over one draw length the bend changes by a factor of about e.
    EXPECT_NEAR(bendAfter(4), 3.7, 0.1);
    // Growth by e would give 27.2 degrees. It is the tangent of half the bend that grows so, which
    // leads from 10 to about 26.7.
    EXPECT_NEAR(bendAfter(-4), 26.7, 0.2);
}

}  // namespace
}  // namespace levelgen
