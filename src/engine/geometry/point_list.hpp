#pragma once

#include <vector>

#include "engine/geometry/rectangle_f.hpp"

namespace engine {

/// What `Polygon` and `Polyline` share: a list of points that never falls below a least count.
/// A bad index or too few points throw `InvalidGeometryException` and change nothing.
class PointList {
public:
    /// The list itself: changes made through it bypass every check.
    std::vector<Vector2>& GetPoints() { return points_; }
    const std::vector<Vector2>& GetPoints() const { return points_; }

    int GetCount() const { return static_cast<int>(points_.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }

    Vector2 GetPoint(int index) const;
    void SetPoint(int index, Vector2 point);
    /// Inserts before `index`, which may equal the count.
    void Insert(Vector2 point, int index);
    void RemoveAt(int index);
    /// The first exactly equal point, or -1.
    int IndexOf(Vector2 point) const;

    RectangleF GetBounds() const { return RectangleF::Around(points_); }
    /// The mean of the points, not the centre of the area.
    Vector2 GetCentroid() const;

protected:
    PointList(std::vector<Vector2> points, int leastCount, const char* shapeName);

    void CheckIndex(int index) const;

private:
    std::vector<Vector2> points_;
    int leastCount_;
    const char* shapeName_;
};

}  // namespace engine
