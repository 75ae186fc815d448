#pragma once

namespace base {

/// A numbered family of names in the bundle, such as the frames "puff_0" to "puff_4":
/// `constexpr NameFamily kPuffs{"puff_{0}"_region, 0, 4};`. The baker checks that the bundle has every number
/// of it, so the bounds are written as numbers, not as constants.
struct NameFamily {
    const char* format;
    int first;
    int last;

    constexpr int GetCount() const { return last - first + 1; }
};

}  // namespace base
