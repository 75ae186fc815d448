#pragma once

#include <functional>
#include <string>
#include <vector>

namespace levelgen {

/// Calls `describe` for all levels in parallel, then prints each one's line or its error. Returns how many
/// failed.
int ForEachLevel(const std::vector<int>& numbers, const std::function<std::string(int)>& describe);

}  // namespace levelgen
