/*
 * Cuts a polygon into triangles by clipping ears, corners formed by three neighbouring points.
 * `Triangulate` keeps a stack of polygons, and `ClipEars` works one down until it is used up or a
 * vertex lies in the way of the chosen ear. The polygon is then split between the ear and that
 * vertex, and the parts go back on the stack.
 */
#include "engine/geometry/ear_clipping.hpp"

#include <cmath>
#include <iterator>

#include "engine/geometry/geometry_math.hpp"

namespace engine::EarClipping {
namespace {

constexpr int kQuadPoints = 4;
constexpr float kAboveAnyCosine = 2;

// The dot product is negative only strictly between the ends: on one line from 0 to 4, a point at
// 1 gives 1 * -3 = -3, an end gives 0.
bool LiesOnOpenSegment(Vector2 from, Vector2 to, Vector2 point) {
    return GeometryMath::Classify(from, to, point) == PointLocation::OnBoundary &&
           Vector2::Dot(point - from, point - to) < 0;
}

/// Cuts along the diagonal whose two triangles are closer in area.
void CutConvexQuad(const std::vector<Vector2>& p, std::vector<Triangle>& triangles) {
    // For (0,0), (4,0), (3,3), (0,1) the areas differ by 4.5 along 0-2 and by 3.5 along 1-3, so
    // 1-3 is cut. A tie also takes 1-3.
    const Triangle first02(p[0], p[1], p[2]), second02(p[0], p[2], p[3]);
    const Triangle first13(p[0], p[1], p[3]), second13(p[1], p[2], p[3]);
    const bool along02 =
        std::abs(first02.GetArea() - second02.GetArea()) < std::abs(first13.GetArea() - second13.GetArea());
    triangles.push_back(along02 ? first02 : first13);
    triangles.push_back(along02 ? second02 : second13);
}

/// Clips ears until the polygon is used up or has to be split; gives the parts that are left.
std::vector<Polygon> ClipEars(Polygon work, std::vector<Triangle>& triangles) {
    const auto& points = work.GetPoints();
    while (work.GetCount() > Polygon::kLeastPoints) {
        if (work.GetCount() == kQuadPoints && work.IsConvex()) {
            CutConvexQuad(points, triangles);
            return {};
        }
        const int ear = FindBestEar(work);
        // With no convex vertex left the rest is dropped, and the triangles cut so far are kept.
        if (ear == kNoVertex) return {};
        const int previous = work.PreviousIndex(ear);
        const int next = work.NextIndex(ear);
        if (const int inner = FindInnerVertex(work, previous, ear, next); inner != kNoVertex) {
            return work.Split(ear, inner).ToVector();
        }
        triangles.emplace_back(points[previous], points[ear], points[next]);
        work.RemoveAt(ear);
    }
    triangles.emplace_back(points[0], points[1], points[2]);
    return {};
}

}  // namespace

// Measures the turn between the two edges: going straight on gives 1, a right angle 0.
float VertexCosine(const Polygon& polygon, int index) {
    const Vector2 arriving = polygon.GetPoint(index) - polygon.GetPoint(polygon.PreviousIndex(index));
    const Vector2 leaving = polygon.GetPoint(polygon.NextIndex(index)) - polygon.GetPoint(index);
    return Vector2::Dot(arriving, leaving) / (arriving.Length() * leaving.Length());
}

int FindBestEar(const Polygon& polygon) {
    float bestCosine = kAboveAnyCosine;
    int best = kNoVertex;
    for (int i = 0; i < polygon.GetCount(); ++i) {
        if (!polygon.IsConvexVertex(i)) continue;
        // The absolute value favours the corner nearest a right angle; on a tie the lower index
        // stays.
        if (const float cosine = std::abs(VertexCosine(polygon, i)); cosine < bestCosine) {
            bestCosine = cosine;
            best = i;
        }
    }
    return best;
}

int FindInnerVertex(const Polygon& polygon, int previous, int ear, int next) {
    const Vector2 from = polygon.GetPoint(previous);
    const Vector2 to = polygon.GetPoint(next);
    const Triangle triangle(from, polygon.GetPoint(ear), to);
    // Below zero, so that a vertex on the cut itself, at depth 0, can still be found.
    float greatestDepth = -1;
    int deepest = kNoVertex;
    for (int i = 0; i < polygon.GetCount(); ++i) {
        if (i == previous || i == ear || i == next) continue;
        const Vector2 point = polygon.GetPoint(i);
        if (triangle.Contains(point) != PointLocation::Inside && !LiesOnOpenSegment(from, to, point))
            continue;
        // Taking the vertex farthest from the cut keeps other edges from crossing the diagonal
        // between it and the ear.
        if (const float depth = GeometryMath::DistanceToLine(from, to, point); depth > greatestDepth) {
            greatestDepth = depth;
            deepest = i;
        }
    }
    return deepest;
}

std::vector<Triangle> Triangulate(Polygon polygon) {
    std::vector<Triangle> triangles;
    // Each part of a split has fewer points than the whole, so this ends on any input.
    std::vector<Polygon> waiting;
    waiting.push_back(std::move(polygon));
    while (!waiting.empty()) {
        std::vector<Polygon> parts = ClipEars(std::move(waiting.back()), triangles);
        waiting.pop_back();
        // Pushed in reverse, so that the first part is taken up next.
        std::move(parts.rbegin(), parts.rend(), std::back_inserter(waiting));
    }
    return triangles;
}

}  // namespace engine::EarClipping
