#pragma once

#include <vector>

namespace bake {

/// A rectangle of whole units.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Gives each box a place so that none overlap, on a page that is as small as it can find and at most
/// `longestSide` in both directions. Returns the page; throws `std::runtime_error` when they do not fit.
Box Pack(std::vector<Box>& boxes, int longestSide);

}  // namespace bake
