/*
 * Turns the comma-separated lists of one JSON content file into vectors of level numbers, from
 * which the goals draw a level to play. Load must run first, because until then the lists are
 * empty. The Pick methods choose a list by colour, class or pickup count and hand a copy to
 * PickPlayable, which drops the levels that cannot be played now and draws one of the rest.
 */
#include "game/progression/goals/goal_level_index.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/random_source.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/goal_index_format.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/number_list.hpp"
#include "game/progression/profile_root.hpp"
#include "game/services/platform/platform_commands.hpp"

namespace game {

void GoalLevelIndex::Load() {
    using namespace goal_index_format;
    // This text stays in the exception only when no file was read; ParseJson gets the pointer to
    // report its own error.
    std::string error = "the file is missing";
    const auto text = GameManager::Instance->ReadContentFile(kPath);
    const auto index = text ? ParseJson(*text, &error) : std::nullopt;
    if (!index) throw std::runtime_error(fmt::format("{}: {}", kPath, error));

    const auto levelsOf = [&](std::string_view member) {
        return ParseList(*index, member, DailyBonus::kMinimumLevel);
    };
    // These are counts, not levels, so 0 must be kept: in "4,0,7" the 7 belongs to level 3, and
    // without the 0 it would pass to level 2.
    pickupCounts_ = ParseList(*index, kPickupCounts, 0);
    markedLevels_ = levelsOf(kMarkedLevels);
    namedLevels_ = levelsOf(kNamedLevels);
    // The name at position i fills slot i, and PickByCategory uses the enum value as that index,
    // so the names and the enum must keep the same order.
    std::ranges::transform(level_format::kVehicleColorNames, levelsByCategory_.begin(), levelsOf);
    std::ranges::transform(level_format::kVehicleClassNames, levelsByGroup_.begin(), levelsOf);
}

std::vector<int> GoalLevelIndex::ParseList(const Json& index, std::string_view member, int minimum) {
    std::vector<int> numbers = SplitNumbers(FindString(index, member).value_or(""));
    std::erase_if(numbers, [minimum](int number) { return number < minimum; });
    return numbers;
}

int GoalLevelIndex::PickByCategory(VehicleColor category) const {
    return PickPlayable(levelsByCategory_.at(static_cast<std::size_t>(category)));
}

int GoalLevelIndex::PickByGroup(VehicleClass group) const {
    return PickPlayable(levelsByGroup_.at(static_cast<std::size_t>(group)));
}

int GoalLevelIndex::PickWithCountAtLeast(int count) const {
    std::vector<int> levels;
    // Levels start at 1 and the vector at 0. With counts 5, 12, 20 and a wanted count of 12,
    // levels 2 and 3 remain.
    for (int level = 1; level <= std::ssize(pickupCounts_); ++level) {
        if (pickupCounts_[level - 1] >= count) levels.push_back(level);
    }
    return PickPlayable(std::move(levels));
}

int GoalLevelIndex::PickPlayable(std::vector<int> levels) {
    // Tested at each pick rather than in Load, so the answer follows the player's current
    // progress. The list is a by-value copy, so the stored one keeps its levels.
    std::erase_if(levels, [](int level) { return !ProfileRoot::Levels().IsLevelPlayable(level); });
    if (!levels.empty()) return RandomSource::Shared().Pick(levels);
    PlatformCommands::Instance->ShowAlert(Translate("None of your open levels suits this goal yet."_text));
    return 0;
}

}  // namespace game
