/*
 * Expands a compact table of families and targets into achievement definitions, and derives the
 * identifier rows from those. RowsA and RowsB call CreateDefinitions, and GetPlatformIds reads
 * RowsA, so a target added to the table reaches them all. Nothing is cached: each call builds its
 * result afresh.
 */
#include "game/progression/achievements/achievement_text_table.hpp"

#include <fmt/format.h>

namespace game {
namespace {

constexpr const char* kPlatformIdPrefix = "brellivantor.achievement.";

}  // namespace

std::vector<AchievementDefinition> AchievementTextTable::CreateDefinitions() {
    using enum AchievementKind;
    // An id is the family's name and the target, such as `levels_10`. Ids stand in saved games.
    const struct {
        const char* name;
        AchievementKind kind;
        std::vector<int> targets;
    } families[] = {
        {"levels", CompletedLevels, {1, 10, 40, 90, 160}},
        {"stars", TopGrades, {1, 5, 20, 40, 90}},
        {"earned", TotalScore, {10000, 25000, 100000, 500000}},
        {"clean", CleanLateLevel, {1}},
        {"trailers", TrailersParked, {1, 15}},
        {"coins", PickupsCollected, {1, 5, 25, 100}},
        {"tier", Tier, {3}},
        {"bumps", Impacts, {100}},
        {"night", ListedLevels, {1, 5, 10}},
        {"rank", Rank, {4, 9, 16}},
        {"bonus", BonusStreak, {7, 30, 90}},
        {"album", CompleteSets, {1, 80}},
    };

    std::vector<AchievementDefinition> definitions;
    for (const auto& family : families) {
        // The target is part of the id, so changing a number also changes the save key and the
        // platform id, and a flag saved under the old id is no longer found. Fields after the
        // target keep their defaults.
        for (const int target : family.targets)
            definitions.push_back({fmt::format("{}_{}", family.name, target), family.kind, target});
    }
    return definitions;
}

std::vector<TextRowA> AchievementTextTable::RowsA() {
    std::vector<TextRowA> rows;
    // One initialiser for five columns: the other four stay empty strings.
    for (const auto& definition : CreateDefinitions())
        rows.push_back({definition.id, {kPlatformIdPrefix + definition.id}});
    return rows;
}

std::vector<TextRowB> AchievementTextTable::RowsB() {
    std::vector<TextRowB> rows;
    for (const auto& definition : CreateDefinitions()) {
        if (definition.kind != AchievementKind::CompleteSets) rows.push_back({definition.id, {}});
    }
    return rows;
}

std::map<std::string, std::string> AchievementTextTable::GetPlatformIds() {
    std::map<std::string, std::string> ids;
    for (const TextRowA& row : RowsA()) ids.emplace(row.id, row.columns.front());
    return ids;
}

}  // namespace game
