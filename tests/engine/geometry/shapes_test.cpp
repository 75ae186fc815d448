/*
 * Checks the flat geometry types by hand-worked figures and by random outlines. Rectangles and
 * lines come first, then polygons with their lazy splits and triangulation, and last the meshes
 * that the factory builds from polygons and polylines. Split and Triangulate hand back sequences
 * that do their work when walked, so several tests change the outline between asking and walking.
 * The random tests build their outlines with the helpers here and hold the results against an
 * area, a triangle count or a range of indices that must be true of any outline.
 */
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/engine_exceptions.hpp"
#include "engine/geometry/geometry_math.hpp"
#include "engine/geometry/line_2d.hpp"
#include "engine/geometry/mesh_factory.hpp"

namespace engine {
namespace {

using Points = std::vector<Vector2>;
using enum PointLocation;

// The order of the corners matters: it is the winding that a Polygon keeps, so tests can compare
// GetPoints with this list directly.
const Points kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

float AreaOf(const std::vector<Triangle>& triangles) {
    float sum = 0;
    for (const Triangle& triangle : triangles) sum += triangle.GetArea();
    return sum;
}

std::vector<int> UsedIndices(const Mesh& mesh) {
    // A refilled mesh keeps its larger buffers, so the indices past indexCount are left over and
    // must not be compared.
    return {mesh.indices.begin(), mesh.indices.begin() + mesh.indexCount};
}

TEST(RectangleF, IsMadeFromItsCornerAndSize) {
    EXPECT_EQ(RectangleF::FromXYWH(2, 3, 10, 20), RectangleF(2, 3, 12, 23));
    EXPECT_EQ(RectangleF::FromXYWH(-5, 0, 0, 0).GetArea(), 0);
}

TEST(RectangleF, TouchingRectanglesIntersectButShareNoArea) {
    const RectangleF box(0, 0, 10, 10), neighbour(10, 0, 20, 10);
    EXPECT_TRUE(box.Intersects(neighbour));
    // Edges count as touching at exactly 10. Moved by 0.01 the neighbour starts at 10.01, and the
    // two no longer meet.
    EXPECT_FALSE(box.Intersects(neighbour.Offset(0.01f, 0)));
    EXPECT_EQ(box.Intersection(neighbour), RectangleF::Empty);
    EXPECT_EQ(box.Intersection({5, 5, 20, 20}), RectangleF(5, 5, 10, 10));
    EXPECT_EQ(box.Union(neighbour), RectangleF(0, 0, 20, 10));
    EXPECT_TRUE(box.Contains(10, 10));
}

TEST(RectangleF, TransformBoxesTheTurnedCorners) {
    const Matrix matrix = Matrix::CreateTransform({10, 0}, std::numbers::pi_v<float> / 4, Vector2::One);
    const RectangleF box = RectangleF(0, 0, 2, 2).Transform(matrix);
    // The corner (0, 2) turns by 45 degrees to (-1.414, 1.414), and the move by 10 puts it at
    // 8.586. The corner (2, 2) lands on (10, 2.828), which gives the bottom.
    EXPECT_NEAR(box.left, 8.586, 0.001);
    EXPECT_NEAR(box.GetWidth(), 2.828, 0.001);
    EXPECT_NEAR(box.bottom, 2.828, 0.001);
}

TEST(Line2D, ClassifiesOffsetsAndCrosses) {
    const Line2D axis = Line2D::FromPoints({0, 0}, {3, 0});
    EXPECT_EQ(axis.Classify({0, 1}), Inside);
    EXPECT_EQ(axis.Classify({0, -1}), Outside);
    EXPECT_EQ(axis.Classify({5, 0.0004f}), OnBoundary);
    // With a tolerance of 0 nothing is on the boundary, and a point exactly on the line falls to
    // Outside.
    EXPECT_EQ(axis.Classify({5, 0}, 0), Outside);
    // A positive offset moves the line towards its outside, here to y = -1. The other line stands
    // upright through x = 4, so they cross at (4, -1).
    EXPECT_EQ(axis.Offset(1).Intersect(Line2D::FromNormal({2, 0}, {4, 7})), Vector2(4, -1));
    EXPECT_EQ(axis.Intersect(axis.Offset(1)), Vector2(Line2D::kNoCrossing));
    // Two equal points give no direction to judge by, and the answer is then Outside.
    EXPECT_EQ(GeometryMath::Classify({1, 1}, {1, 1}, {1, 1}), Outside);
}

TEST(Polygon, KeepsItsWindingAndRefusesBadEdits) {
    // These are the square's corners backwards. The constructor turns them round, so the stored
    // order is that of kSquare.
    EXPECT_EQ(Polygon({{0, 10}, {10, 10}, {10, 0}, {0, 0}}).GetPoints(), kSquare);
    EXPECT_THROW(Polygon(Points{{0, 0}, {1, 1}}), InvalidGeometryException);

    Polygon triangle({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_THROW(triangle.RemoveAt(0), InvalidGeometryException);
    // A triangle has the places 0 to 3 to insert at, where 3 appends; 4 is past the end.
    EXPECT_THROW(triangle.Insert({}, 4), InvalidGeometryException);
    EXPECT_THROW(triangle.GetPoint(-1), InvalidGeometryException);
    triangle.Insert({-1, 1}, 3);
    EXPECT_EQ(triangle.IndexOf({-1, 1}), 3);
}

TEST(Polygon, TheCentroidIsTheMeanOfThePointsNotOfTheArea) {
    EXPECT_EQ(Polygon(kSquare).GetCentroid(), Vector2(5, 5));
    // The extra point on the left edge pulls the mean over: x is (0 + 4 + 4 + 0 + 0) / 5 = 1.6,
    // though the middle of the area is still at 2.
    EXPECT_EQ(Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}}).GetCentroid(), Vector2(1.6f, 2));
    EXPECT_EQ(Polyline({{0, 0}, {6, 3}}).GetCentroid(), Vector2(3, 1.5f));
}

TEST(Polygon, LocatesPointsEvenWhenARayMeetsAVertex) {
    const Polygon diamond({{0, -2}, {2, 0}, {0, 2}, {-2, 0}});
    EXPECT_EQ(diamond.Locate({0, 0}), Inside);
    EXPECT_EQ(diamond.Locate({3, 0}), Outside);
    // A level line through (3, 2) grazes the top vertex (0, 2), and one through (3, 0) runs
    // through two vertices. Counting such a vertex wrongly would turn the answer to Inside.
    EXPECT_EQ(diamond.Locate({3, 2}), Outside);
    EXPECT_EQ(diamond.Locate({1, 1}), OnBoundary);
    EXPECT_EQ(diamond.Locate({4, -2}), OnBoundary) << "on the line through an edge";
    EXPECT_EQ(Polyline(kSquare).Locate({0, 5}), Outside) << "a polyline is not closed";
}

TEST(Polygon, SplitsOnlyAlongDiagonals) {
    const Polygon square(kSquare);
    const auto parts = square.Split(0, 2).ToVector();
    ASSERT_EQ(parts.size(), 2u);
    // The first part runs from i to j and the second from j round to i, so both hold the two ends
    // of the cut.
    EXPECT_EQ(parts[0].GetPoints(), (Points{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_EQ(parts[1].GetPoints(), (Points{{10, 10}, {0, 10}, {0, 0}}));
    // Neighbouring vertices have an edge between them and no diagonal, which yields an empty
    // sequence and no exception.
    for (const int j : {-1, 1}) EXPECT_TRUE(square.Split(0, j).ToVector().empty()) << j;
    EXPECT_TRUE(square.Split(3, 2).ToVector().empty());
    EXPECT_TRUE(Polygon({{0, 0}, {1, 0}, {0, 1}}).Split(0, 2).ToVector().empty());

    // Going round from 0 would never come to 4: the index is refused when the walk begins.
    for (const auto& [i, j] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{1, 7}}) {
        const auto beyond = square.Split(i, j);
        EXPECT_THROW(beyond.begin(), InvalidGeometryException) << i << " " << j;
    }
}

TEST(Triangulate, ReadsTheOutlineWhenItIsWalkedAndLeavesItAsItWas) {
    Polygon quad({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const auto triangles = quad.Triangulate();
    quad.SetPoint(2, {5, 3});
    quad.SetPoint(3, {0, 1});
    // Both triangles use the points set after Triangulate was called, which shows that the call
    // itself read nothing.
    const std::vector<Triangle> cutAlong02{{{0, 0}, {4, 0}, {5, 3}}, {{0, 0}, {5, 3}, {0, 1}}};
    EXPECT_EQ(triangles.ToVector(), cutAlong02);
    EXPECT_EQ(quad.GetCount(), 4) << "the work is done on a copy";

    quad.Insert({2, 2}, 3);
    EXPECT_EQ(triangles.ToVector().size(), 3u) << "each walk starts again from the outline";
    int walked = 0;
    for (auto triangle = triangles.begin(); triangle != triangles.end(); ++triangle) {
        // Removing a vertex in the middle of the walk would leave two triangles if the iterator
        // still looked at the outline.
        if (walked++ == 0) quad.RemoveAt(3);
    }
    EXPECT_EQ(walked, 3) << "a walk under way keeps its own copy";
}

TEST(Polygon, ASplitReadsTheOutlineWhenItIsWalked) {
    Polygon square(kSquare);
    const auto parts = square.Split(0, 2);
    square.SetPoint(1, {20, 0});
    EXPECT_EQ(parts.ToVector().at(0).GetPoints(), (Points{{0, 0}, {20, 0}, {10, 10}}));
    square.SetPoint(1, {30, 0});
    EXPECT_EQ(parts.ToVector().at(0).GetPoints(), (Points{{0, 0}, {30, 0}, {10, 10}})) << "each walk anew";

    square.Insert({0, 5}, 4);
    EXPECT_EQ(parts.ToVector().at(1).GetPoints(), (Points{{10, 10}, {0, 10}, {0, 5}, {0, 0}}));
    square.RemoveAt(4);
    // With three points left there is no diagonal, so the same sequence that gave two parts before
    // is now empty.
    square.RemoveAt(3);
    EXPECT_TRUE(parts.ToVector().empty()) << "a triangle by now";

    // A temporary's split keeps the outline it had.
    const auto ofTemporary = Polygon(kSquare).Split(0, 2);
    EXPECT_EQ(ofTemporary.ToVector().at(1).GetPoints(), (Points{{10, 10}, {0, 10}, {0, 0}}));
}

TEST(Polygon, TheFirstAndLastVertexAreNoNeighboursToASplit) {
    // Vertices 0 and 3 are joined by the closing edge, but their indices differ by 3, so the pair
    // is not turned away as neighbours. The parts then are 0, 1, 2, 3 and the two points 3, 0.
    const auto parts = Polygon(kSquare).Split(0, 3);
    auto part = parts.begin();
    EXPECT_EQ(part->GetPoints(), kSquare) << "the first part holds every vertex";
    EXPECT_THROW(++part, InvalidGeometryException) << "the second has two points, and is built only now";
}

TEST(Triangulate, SplitsAtTheVertexInsideTheEar) {
    // The vertex (3, 1) lies in the triangle at the corner (0, 0), as 3 + 1 is less than 6, so
    // that corner cannot be cut off. The outline is parted from (0, 0) to (3, 1) instead, an edge
    // that the last two triangles share.
    const std::vector<Triangle> expected{
        {{6, 0}, {6, 6}, {3, 1}}, {{3, 1}, {0, 0}, {6, 0}}, {{3, 1}, {0, 6}, {0, 0}}};
    EXPECT_EQ(Polygon({{0, 0}, {6, 0}, {6, 6}, {3, 1}, {0, 6}}).Triangulate().ToVector(), expected);
    EXPECT_EQ(Polygon({{0, 0}, {4, 0}, {5, 3}, {0, 1}}).Triangulate().ToVector()[0],
              Triangle({0, 0}, {4, 0}, {5, 3}));
    // The square of 16 loses the notch (4, 4), (2, 2), (0, 4), which is 4 wide and 2 deep and so
    // has an area of 4.
    EXPECT_EQ(AreaOf(Polygon({{0, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 4}}).Triangulate().ToVector()), 12)
        << "a vertex on the ear's diagonal";
}

// Two segments meet if the ends of each lie on different sides of the other, or on it. For
// segments on one line all four products are 0, and the overlap of their boxes decides.
bool Touch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const auto side = [](Vector2 p, Vector2 q, Vector2 r) { return Vector2::Cross(q - p, r - p); };
    return side(a, b, c) * side(a, b, d) <= 0 && side(c, d, a) * side(c, d, b) <= 0 &&
           RectangleF(a).Include(b.x, b.y).Intersects(RectangleF(c).Include(d.x, d.y));
}

bool IsSimple(const Points& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        // Adjacent edges share a point and would always touch, so j starts two further on, and
        // edge 0 is not held against the last edge either. A repeated point is still refused,
        // because the edges before and after the empty one between them meet.
        for (size_t j = i + 2; j < (i == 0 ? n - 1 : n); ++j) {
            if (Touch(p[i], p[i + 1], p[j], p[(j + 1) % n])) return false;
        }
    }
    return true;
}

// Points on a small grid, so that collinear corners and vertices on diagonals are the rule.
TEST(Triangulate, KeepsTheAreaOfRandomSimplePolygons) {
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round) {
        // The small grid crowds the vertices onto common lines, while the large one leaves room
        // for longer outlines.
        const unsigned grid = round % 2 ? 8 : 60;
        const Vector2 origin(round % 3 ? 0 : 1500);
        Points points{origin + Vector2(2, 2), origin + Vector2(5, 2), origin + Vector2(5, 5),
                      origin + Vector2(2, 5)};
        for (int attempt = 0; attempt < round % 150; ++attempt) {
            const auto added = points.insert(points.begin() + random() % points.size(),
                                             origin + Vector2(random() % grid, random() % grid));
            // An insertion that makes the outline cross or touch itself is taken back, so the
            // outline is simple again before the next attempt.
            if (!IsSimple(points)) points.erase(added);
        }
        const auto triangles = Polygon(points).Triangulate().ToVector();
        // All coordinates are whole numbers, so the areas are multiples of a half and can be
        // compared exactly. The count in the next check would catch a triangle of no area that was
        // left out.
        ASSERT_EQ(AreaOf(triangles), std::abs(GeometryMath::SignedArea(points))) << round;
        ASSERT_EQ(triangles.size(), points.size() - 2) << round;
    }
}

TEST(Triangulate, EndsOnDegenerateAndSelfCrossingOutlines) {
    std::mt19937 random(2);
    for (int round = 0; round < 2000; ++round) {
        Points points(3 + round % 20);
        // When the round is a multiple of 5, y is always 0 and the outline is flat. In the others,
        // 25 places at most for up to 22 points make repeats and crossings common.
        for (Vector2& point : points) point = Vector2(random() % 5, random() % (1 + round % 5));
        if (round % 50 == 0) points[1].x = std::nanf("");
        const Polygon polygon(points);
        // Such outlines need not give all n - 2 triangles; what matters is that the walk ends and
        // never yields more.
        ASSERT_LE(polygon.Triangulate().ToVector().size(), points.size() - 2);
        for (const int index : UsedIndices(*MeshFactory::CreatePolygon(&polygon, nullptr, Color::White))) {
            ASSERT_TRUE(polygon.IsValidIndex(index));
        }
    }
}

TEST(MeshFactory, RefillsAMeshWithoutItsOldVertices) {
    const Polygon large({{0, 0}, {50, 0}, {60, 30}, {50, 50}, {-20, 50}}), square(kSquare);
    const auto mesh = MeshFactory::CreatePolygon(&large, nullptr, Color::White);
    // The address is compared later to show that refilling reuses the vertex storage and does not
    // allocate anew.
    const auto* storage = mesh->vertices.data();

    EXPECT_EQ(MeshFactory::CreatePolygon(&square, nullptr, Color::White, {2, 2}, {1, 0}, mesh), mesh);
    EXPECT_EQ(mesh->vertices.data(), storage);
    EXPECT_EQ(UsedIndices(*mesh), (std::vector{0, 1, 3, 1, 2, 3}));
    EXPECT_EQ(mesh->GetPrimitiveCount(), 2);
    // The old outline reached from -20 to 60, so bounds that were only widened would show here.
    EXPECT_EQ(mesh->bounds, RectangleF(0, 0, 10, 10));
    // The offset is added before the scale is applied: (10 + 1) * 2 = 22 and (10 + 0) * 2 = 20.
    EXPECT_EQ(mesh->vertices[2].textureCoordinate, Vector2(22, 20));
    EXPECT_EQ(MeshFactory::CreatePolygon(nullptr, nullptr, Color::White), nullptr);
}

TEST(MeshFactory, StrokesPolylines) {
    const struct {
        Points path;
        std::vector<int> indices;
        float endU;
        Vector2 fifthOrLastVertex;
    } cases[] = {
        {{{0, 0}, {10, 0}}, {0, 1, 2, 0, 2, 3}, 10, {10, 1}},
        {{{0, 0}, {0, 0}, {5, 0}, {10, 0}}, {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}, 10, {10, 1}},
        {{{0, 0}, {100, 0}, {200, 0.01f}}, {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}, 200, {200, 1.01f}},
        {{{0, 0}, {10, 0}, {10, 10}},
         {0, 1, 3, 0, 3, 2, 2, 3, 4, 2, 4, 5, 2, 5, 6, 2, 6, 8, 2, 8, 7},
         19,
         {10.4142f, -1}},
        {{{0, 0}, {10, 0}, {10, -10}},
         {0, 1, 2, 0, 2, 3, 2, 4, 3, 2, 5, 4, 2, 6, 5, 6, 2, 8, 6, 8, 7},
         19,
         {10.4142f, 1}},
    };
    for (const auto& c : cases) {
        const auto mesh = MeshFactory::CreatePolylineStrip(Polyline(c.path), 1, 2, 0, Color::White);
        // The first path makes four vertices, so its last one is taken; the others have a fifth.
        // At the two right angles it is the point 10.4142 along, short of the sharp corner at 11,
        // where the outer edge is cut off.
        const Vector2 vertex(mesh->vertices[std::min(4, mesh->vertexCount - 1)].position.XY());
        EXPECT_EQ(UsedIndices(*mesh), c.indices);
        EXPECT_NEAR(mesh->vertices[mesh->vertexCount - 1].textureCoordinate.x, c.endU, 0.001);
        EXPECT_LT(GeometryMath::Distance(vertex, c.fifthOrLastVertex), 0.001);
        EXPECT_EQ(mesh->bounds.left, 0);
    }
}

}  // namespace
}  // namespace engine
