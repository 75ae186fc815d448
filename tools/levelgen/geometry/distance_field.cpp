/*
 * Fills a grid with the distance from each cell to the nearest blocked one. Cells inside the
 * contours are first marked far and the rest stay zero; passes down the columns and then along the
 * rows turn the marks into squared distances in cells, and a last loop converts these to level
 * units. Only cells of the grid can block, so its own border does not count as an edge.
 */
#include "levelgen/geometry/distance_field.hpp"

#include <algorithm>
#include <limits>

namespace levelgen {
namespace {

// In squared cells, so about 3162 cells. It is finite because subtracting two infinite heights in
// Sweep would give NaN.
constexpr float kFar = 1e7F;

/// One pass of the squared distance transform: the lower envelope of a parabola at every cell of a line.
void Sweep(float* cells, int count, int stride) {
    std::vector<double> heights(count);
    for (int i = 0; i < count; ++i) heights[i] = cells[i * stride];
    std::vector<int> roots = {0};
    std::vector<double> starts = {-std::numeric_limits<double>::infinity()};
    for (int i = 1; i < count; ++i) {
        // Where the parabolas of two cells cross: equal heights at cells 0 and 4 meet at 2.
        const auto meets = [&](int root) {
            return (heights[i] + i * i - heights[root] - root * root) / (2 * (i - root));
        };
        // If the new parabola goes below the last root before that root's stretch begins, the root
        // is lowest nowhere. The infinite first start keeps the list from running empty.
        while (meets(roots.back()) <= starts.back()) {
            roots.pop_back();
            starts.pop_back();
        }
        starts.push_back(meets(roots.back()));
        roots.push_back(i);
    }
    std::size_t lowest = 0;
    for (int i = 0; i < count; ++i) {
        while (lowest + 1 < roots.size() && starts[lowest + 1] < i) ++lowest;
        const int root = roots[lowest];
        cells[i * stride] = static_cast<float>((i - root) * (i - root) + heights[root]);
    }
}

}  // namespace

DistanceField::DistanceField(const Region& free, Vec size, double cellSize)
    : size_(size),
      cellsPerUnit_(1 / cellSize),
      columns_(static_cast<int>(size.x / cellSize)),
      rows_(static_cast<int>(size.y / cellSize)),
      distances_(static_cast<std::size_t>(columns_) * rows_, 0) {
    MarkFreeCells(free);
    for (int column = 0; column < columns_; ++column) Sweep(&distances_[column], rows_, columns_);
    for (int row = 0; row < rows_; ++row) Sweep(&distances_[row * columns_], columns_, 1);
    // The edge runs half a cell short of the first blocked cell's centre.
    for (float& cell : distances_)
        cell = std::max(0.0F, (std::sqrt(cell) - 0.5F) * static_cast<float>(cellSize));
}

void DistanceField::MarkFreeCells(const Region& free) {
    // The first cell whose centre is at or past the position: at one cell to a unit, 2.3 gives
    // cell 2, centred on 2.5.
    const auto firstCellFrom = [&](double position, int count) {
        return std::clamp(static_cast<int>(std::ceil(position * cellsPerUnit_ - 0.5)), 0, count);
    };
    std::vector<std::vector<int>> crossings(rows_);
    for (const Points& contour : free.GetContours()) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const Vec a = contour[i];
            const Vec b = contour[(i + 1) % contour.size()];
            // The end row is left out, so a corner shared by two edges counts once and a level
            // edge not at all, which also keeps the division below from being by zero.
            const int end = firstCellFrom(std::max(a.y, b.y), rows_);
            for (int row = firstCellFrom(std::min(a.y, b.y), rows_); row < end; ++row) {
                const double share = ((row + 0.5) / cellsPerUnit_ - a.y) / (b.y - a.y);
                crossings[row].push_back(firstCellFrom(Lerp(a, b, share).x, columns_));
            }
        }
    }
    for (int row = 0; row < rows_; ++row) {
        std::ranges::sort(crossings[row]);
        const auto line = distances_.begin() + row * columns_;
        // Closed contours cross a row an even number of times, so sorted crossings pair up into
        // free stretches, with holes left between them.
        for (std::size_t i = 1; i < crossings[row].size(); i += 2) {
            std::fill(line + crossings[row][i - 1], line + crossings[row][i], kFar);
        }
    }
}

}  // namespace levelgen
