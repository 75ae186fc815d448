#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Sets of numbers are stored as one text: `3,7,12`.
std::string JoinNumbers(const std::vector<int>& numbers);

/// Skips the parts that are not integers.
std::vector<int> SplitNumbers(std::string_view text);

}  // namespace game
