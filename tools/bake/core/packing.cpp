#include "bake/core/packing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace bake {
namespace {

/// Each try makes the page this much wider than the one before.
constexpr double kWidening = 1.12;

/// Drops each box, in the given order, as high up as it goes. Returns the page that they then cover.
Box Stack(std::vector<Box>& boxes, const std::vector<std::size_t>& order, int pageWidth) {
    std::vector<int> skyline(static_cast<std::size_t>(pageWidth), 0);
    Box page;
    for (const std::size_t index : order) {
        Box& box = boxes[index];
        box.y = std::numeric_limits<int>::max();
        for (int x = 0; x + box.width <= pageWidth; ++x) {
            const auto left = skyline.begin() + x;
            if (x > 0 && *left == *(left - 1))
                continue;  // only the steps of the skyline can be better places
            const int y = *std::max_element(left, left + box.width);
            if (y < box.y) box = {x, y, box.width, box.height};
        }
        std::fill_n(skyline.begin() + box.x, box.width, box.y + box.height);
        page.width = std::max(page.width, box.x + box.width);
        page.height = std::max(page.height, box.y + box.height);
    }
    return page;
}

}  // namespace

Box Pack(std::vector<Box>& boxes, int longestSide) {
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](std::size_t i) { return boxes[i].height; });

    double area = 0;
    int widest = 1;
    for (const Box& box : boxes) {
        area += box.width * box.height;
        widest = std::max(widest, box.width);
    }

    std::optional<Box> best;
    std::vector<Box> trial = boxes;
    int width = std::max(widest, std::min(longestSide, static_cast<int>(std::sqrt(area) * 0.8)));
    for (; width <= longestSide; width = std::min(longestSide, static_cast<int>(width * kWidening) + 1)) {
        const Box page = Stack(trial, order, width);
        if (page.height <= longestSide && (!best || page.width * page.height < best->width * best->height)) {
            best = page;
            boxes = trial;
        }
        if (width == longestSide || (best && width > 2 * page.height)) break;
    }
    if (!best) throw std::runtime_error("the pictures do not fit on one page");
    return *best;
}

}  // namespace bake
