/*
 * Guards a shape's points: indices are checked before an edit, and the least count when the list
 * is made and at each removal.
 */
#include "engine/geometry/point_list.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_exceptions.hpp"
#include "engine/geometry/geometry_math.hpp"

namespace engine {

// The name is kept as a bare pointer, so it must be text that outlives the list, such as a
// literal.
PointList::PointList(std::vector<Vector2> points, int leastCount, const char* shapeName)
    : points_(std::move(points)), leastCount_(leastCount), shapeName_(shapeName) {
    if (GetCount() < leastCount_) {
        throw InvalidGeometryException(fmt::format("A {} needs at least {} points, but {} were given",
                                                   shapeName_, leastCount_, GetCount()));
    }
}

void PointList::CheckIndex(int index) const {
    if (!IsValidIndex(index)) throw InvalidGeometryException("The point index is out of range");
}

Vector2 PointList::GetPoint(int index) const {
    CheckIndex(index);
    return points_[index];
}

void PointList::SetPoint(int index, Vector2 point) {
    CheckIndex(index);
    points_[index] = point;
}

void PointList::Insert(Vector2 point, int index) {
    if (index != GetCount()) CheckIndex(index);
    points_.insert(points_.begin() + index, point);
}

void PointList::RemoveAt(int index) {
    // The count is tested first, so a list at its least count reports that even for a bad index.
    if (GetCount() <= leastCount_) {
        throw InvalidGeometryException(
            fmt::format("Cannot remove a point from a {} of only {} points", shapeName_, GetCount()));
    }
    CheckIndex(index);
    points_.erase(points_.begin() + index);
}

// A NaN coordinate equals nothing, not even itself, so such a point is never found.
int PointList::IndexOf(Vector2 point) const {
    const auto found = std::ranges::find(points_, point);
    return found == points_.end() ? -1 : static_cast<int>(found - points_.begin());
}

Vector2 PointList::GetCentroid() const {
    return GeometryMath::Mean(points_);
}

}  // namespace engine
