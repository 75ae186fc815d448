#pragma once

#include <vector>

#include "levelgen/geometry/region.hpp"

namespace levelgen {

/// Tells, for any point of a map, how far it is to the edge of a free region.
class DistanceField {
public:
    /// Covers the rectangle from the origin to `size` with square cells.
    DistanceField(const Region& free, Vec size, double cellSize);

    /// Zero outside the free region and outside the field.
    double At(Vec point) const {
        const int column = static_cast<int>(point.x * cellsPerUnit_);
        const int row = static_cast<int>(point.y * cellsPerUnit_);
        if (point.x < 0 || point.y < 0 || column >= columns_ || row >= rows_) return 0;
        return distances_[static_cast<std::size_t>(row) * columns_ + column];
    }

    Vec GetSize() const { return size_; }

private:
    void MarkFreeCells(const Region& free);

    Vec size_;
    double cellsPerUnit_;
    int columns_;
    int rows_;
    std::vector<float> distances_;
};

}  // namespace levelgen
