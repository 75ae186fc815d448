/*
 * Turns outlines and paths into indexed triangles with texture coordinates. A polygon's points
 * become the vertices, and its triangles, which arrive as positions, are matched back to them for
 * indices. Along a path a builder keeps the latest upper and lower edge vertex and a running u,
 * and joins each new pair of edge vertices to the one before. It writes at the mesh's counts into
 * arrays sized beforehand, so it needs a mesh whose counts are zero.
 */
#include "engine/geometry/mesh_factory.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/geometry/geometry_math.hpp"
#include "engine/geometry/line_2d.hpp"
#include "framework/graphics/texture_2d.hpp"

namespace engine::MeshFactory {
namespace {

constexpr float kUpperV = 1;
constexpr float kLowerV = 0;
// The start pair and the end pair of edge vertices, and the one quad that reaches the end.
constexpr int kEndVertices = 4, kEndIndices = 6;
// The most a joint can take: a bevel's five vertices, and a quad plus three triangles, 6 + 9
// indices. A straight joint takes two and six, so the arrays may be longer than the counts.
constexpr int kJointVertices = 5, kJointIndices = 15;

Vector2 SizeOf(const Texture2D* texture) {
    return texture ? Vector2(texture->GetWidth(), texture->GetHeight()) : Vector2(1);
}

// Never shrinks, so a refilled mesh keeps its storage and may hold old entries past its counts.
template <class T>
void EnsureSize(std::vector<T>& array, int count) {
    if (std::ssize(array) < count) array.resize(count);
}

/// Lays a band along a path joint by joint. The upper edge is on the side of the segments' normals.
class StripBuilder {
public:
    StripBuilder(Mesh& mesh, float textureLength, float width, float startU, Color colour)
        : mesh_(mesh), textureLength_(textureLength), halfWidth_(width / 2), u_(startU), colour_(colour) {}

    // Needs at least two points and no equal neighbours, since a segment of no length has no
    // normal. Three points with a bevel give 4 + 5 = 9 vertices and 6 + 15 = 21 indices.
    void Build(const std::vector<Vector2>& path) {
        const int joints = static_cast<int>(path.size()) - 2;
        mesh_.vertices.resize(kEndVertices + joints * kJointVertices);
        mesh_.indices.resize(kEndIndices + joints * kJointIndices);

        const Vector2 side = Line2D::FromPoints(path[0], path[1]).GetNormal() * halfWidth_;
        upper_ = AddVertex(path[0] + side, kUpperV);
        lower_ = AddVertex(path[0] - side, kLowerV);
        for (int k = 1; k <= joints; ++k) AddJoint(path[k - 1], path[k], path[k + 1]);

        Advance(path[joints], path.back());
        if (joints > 0) return AddCrossSection(path.back(), Line2D::FromPoints(path[joints], path.back()));
        // The lower vertex has a statement of its own because C++ leaves the order of evaluating
        // arguments open, and the vertex order would depend on it.
        const int endLower = AddVertex(path[1] - side, kLowerV);
        AddQuad(endLower, AddVertex(path[1] + side, kUpperV));
    }

private:
    void AddJoint(Vector2 previous, Vector2 point, Vector2 next) {
        const Line2D arriving = Line2D::FromPoints(previous, point);
        const Line2D leaving = Line2D::FromPoints(point, next);
        // When the path turns right, the corner lies left of the line from `previous` to `next`,
        // and the upper edge is on the outside.
        const PointLocation turn = GeometryMath::Classify(previous, next, point);
        // If the path doubles back exactly, `previous` equals `next` and the turn comes out as
        // `Outside`. This test catches that case, where the offset edges would never meet.
        const bool parallel =
            std::abs(Vector2::Cross(arriving.GetNormal(), leaving.GetNormal())) < kGeometryTolerance;
        if (turn != PointLocation::OnBoundary && !parallel) {
            return AddBevel(point, arriving, leaving, turn == PointLocation::Inside);
        }
        Advance(PositionOf(upper_), point + arriving.GetNormal() * halfWidth_);
        AddCrossSection(point, arriving);
    }

    /// A fan of three triangles about the inner corner covers the outside of the turn.
    void AddBevel(Vector2 point, const Line2D& arriving, const Line2D& leaving, bool upperOutside) {
        // `Offset` moves against the normal, so `Offset(outwards)` gives the inner edges and
        // `Offset(-outwards)` the outer ones.
        const float outwards = upperOutside ? halfWidth_ : -halfWidth_;
        const float outerV = upperOutside ? kUpperV : kLowerV;
        // With half width 1, the path (0,0), (10,0), (10,-10) has inner edges y = -1 and x = 9, so
        // the corner is (9,-1), `outerStart` (9,1) and `outerEnd` (11,-1). The bevel x + y = 11.41
        // cuts the outer edges at (10.41,1) and (11,0.41).
        const Vector2 corner = arriving.Offset(outwards).Intersect(leaving.Offset(outwards));
        const Vector2 outerStart = corner + arriving.GetNormal() * (2 * outwards);
        const Vector2 outerEnd = corner + leaving.GetNormal() * (2 * outwards);
        const Line2D bevel =
            Line2D::FromNormal(arriving.GetNormal() + leaving.GetNormal(), point).Offset(-outwards);
        // The bevel makes half the turn's angle with each edge. A turn of 0.0008 radians passes
        // the parallel test in `AddJoint`, yet 0.0004 is under the tolerance here; the fallback
        // then repeats an outer vertex, giving a triangle of no area.
        const auto meetBevel = [&](const Line2D& edge, Vector2 whenParallel) {
            const Vector2 crossing = edge.Offset(-outwards).Intersect(bevel);
            return crossing.x == Line2D::kNoCrossing ? whenParallel : crossing;
        };

        // Measured along the inner edge and done once: all five vertices share one u, so the
        // texture stands still through the fan.
        Advance(PositionOf(upperOutside ? lower_ : upper_), corner);
        const int inner = AddVertex(corner, upperOutside ? kLowerV : kUpperV);
        const int first = AddVertex(outerStart, outerV);
        AddVertex(meetBevel(arriving, outerStart), outerV);
        AddVertex(meetBevel(leaving, outerEnd), outerV);
        const int last = AddVertex(outerEnd, outerV);

        if (upperOutside) {
            AddQuad(inner, first);
            // The index order is mirrored between the two branches to keep the winding of
            // `AddQuad`. The next quad starts from the inner corner and the last outer vertex.
            for (int i = first; i < last; ++i) AddIndices({inner, i + 1, i});
            upper_ = last;
        } else {
            AddQuad(first, inner);
            for (int i = first; i < last; ++i) AddIndices({inner, i, i + 1});
            lower_ = last;
        }
    }

    void AddCrossSection(Vector2 point, const Line2D& segment) {
        const Vector2 side = segment.GetNormal() * halfWidth_;
        const int upper = AddVertex(point + side, kUpperV);
        AddQuad(AddVertex(point - side, kLowerV), upper);
    }

    /// Joins the band so far to a new pair of edge vertices.
    void AddQuad(int lower, int upper) {
        AddIndices({upper_, lower_, lower, upper_, lower, upper});
        lower_ = lower;
        upper_ = upper;
    }

    void Advance(Vector2 from, Vector2 to) { u_ += GeometryMath::Distance(from, to) / textureLength_; }
    Vector2 PositionOf(int vertex) const { return mesh_.vertices[vertex].position.XY(); }

    int AddVertex(Vector2 position, float v) {
        mesh_.vertices[mesh_.vertexCount] = {Vector3(position, 0), colour_, Vector2(u_, v)};
        return mesh_.vertexCount++;
    }

    void AddIndices(std::initializer_list<int> indices) {
        for (const int index : indices) mesh_.indices[mesh_.indexCount++] = index;
    }

    Mesh& mesh_;
    float textureLength_;
    float halfWidth_;
    float u_;
    Color colour_;
    int upper_ = 0;
    int lower_ = 0;
};

}  // namespace

std::shared_ptr<Mesh> CreatePolygon(const Polygon* polygon, std::shared_ptr<Texture2D> texture, Color colour,
                                    Vector2 textureScale, Vector2 textureOffset, std::shared_ptr<Mesh> mesh) {
    // `GetPoints` lets a caller shrink a polygon below three points, so the count is tested again
    // here.
    if (!polygon || polygon->GetCount() < Polygon::kLeastPoints) return nullptr;
    if (!mesh) mesh = std::make_shared<Mesh>();

    const Vector2 textureSize = SizeOf(texture.get());
    EnsureSize(mesh->vertices, polygon->GetCount());
    mesh->vertexCount = 0;
    for (const Vector2& point : polygon->GetPoints()) {
        // With no offset and scale 1, x = 32 on a texture 64 wide gives u = 0.5. Without a texture
        // the size is 1 and the position itself is the coordinate.
        mesh->vertices[mesh->vertexCount++] = {Vector3(point, 0), colour,
                                               (point + textureOffset) / textureSize * textureScale};
    }
    mesh->UpdateBounds();

    const std::vector<Triangle> triangles = polygon->Triangulate().ToVector();
    EnsureSize(mesh->indices, static_cast<int>(triangles.size()) * 3);
    mesh->indexCount = 0;
    for (const Triangle& triangle : triangles) {
        const int corners[] = {polygon->IndexOf(triangle.a), polygon->IndexOf(triangle.b),
                               polygon->IndexOf(triangle.c)};
        // A corner that is not a number equals no point; its index must never reach the graphics card.
        if (std::ranges::min(corners) < 0) continue;
        for (const int corner : corners) mesh->indices[mesh->indexCount++] = corner;
    }
    mesh->texture = std::move(texture);
    return mesh;
}

std::shared_ptr<Mesh> CreatePolylineStrip(const Polyline& polyline, float textureLength, float width,
                                          float startU, Color colour) {
    std::vector<Vector2> path = polyline.GetPoints();
    path.erase(std::unique(path.begin(), path.end()), path.end());

    auto mesh = std::make_shared<Mesh>();
    // A path whose points are all equal gives an empty mesh, not null.
    if (std::ssize(path) < Polyline::kLeastPoints) return mesh;
    StripBuilder(*mesh, textureLength, width, startU, colour).Build(path);
    mesh->UpdateBounds();
    return mesh;
}

std::shared_ptr<Mesh> CreatePolylineStrip(const Polyline& polyline, std::shared_ptr<Texture2D> texture,
                                          float startU, Vector2 scale, Color colour) {
    // A texture of 64 by 16 at scale (1, 2) repeats every 64 units on a band 32 wide.
    const Vector2 size = SizeOf(texture.get()) * scale;
    auto mesh = CreatePolylineStrip(polyline, size.x, size.y, startU, colour);
    mesh->texture = std::move(texture);
    return mesh;
}

std::shared_ptr<Mesh> CreatePolylineStrip(const Polyline& polyline, Color colour) {
    return CreatePolylineStrip(polyline, 1.0f, 1.0f, 0.0f, colour);
}

}  // namespace engine::MeshFactory
