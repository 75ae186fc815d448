#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "game/core/level/level_format.hpp"
#include "game/prelude.hpp"

namespace game {

/// Knows the levels in which each goal can be met. Every pick is a random playable level, or 0 after an
/// alert.
class GoalLevelIndex {
public:
    /// Throws when the content file is missing or broken.
    void Load();

    int PickByCategory(VehicleColor category) const;
    int PickByGroup(VehicleClass group) const;
    int PickWithCountAtLeast(int count) const;
    int PickMarked() const { return PickPlayable(markedLevels_); }
    int PickNamed() const { return PickPlayable(namedLevels_); }

    /// The numbers of a comma-separated member that are at least `minimum`.
    static std::vector<int> ParseList(const Json& index, std::string_view member, int minimum);

private:
    static int PickPlayable(std::vector<int> levels);

    std::vector<int> pickupCounts_;  // of level 1 first
    std::vector<int> markedLevels_;
    std::vector<int> namedLevels_;
    std::array<std::vector<int>, level_format::kVehicleColorNames.size()> levelsByCategory_;
    std::array<std::vector<int>, level_format::kVehicleClassNames.size()> levelsByGroup_;
};

}  // namespace game
