#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace base {

/// The nearest `int`. Counts and balances can come from a download, so sums are made in 64 bits first.
constexpr int SaturateToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int SaturatingAdd(int a, int b) {
    return SaturateToInt(std::int64_t{a} + b);
}

}  // namespace base
