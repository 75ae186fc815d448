#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "levelgen/source/statement.hpp"

namespace levelgen {

inline constexpr int kCareerLevelCount = 300;
inline constexpr int kRaceCount = 30;
/// The tools number the races on from the career: race 1 is level 301.
inline constexpr int kLevelCount = kCareerLevelCount + kRaceCount;
/// The first levels are lessons made by hand, which come back to a few places on purpose.
inline constexpr int kLessonCount = 10;

/// A `level` statement and the statements that follow it.
struct Recipe {
    int number = 0;
    Statement header;
    std::vector<Statement> steps;

    bool IsRace() const { return number > kCareerLevelCount; }
};

/// Adds the recipes that `statements` hold, by level number.
void ReadRecipes(const std::vector<Statement>& statements, std::map<int, Recipe>& recipes);

/// Fails unless neighbouring levels, and neighbouring races, are in different places, and unless within one
/// file of recipes, which holds a pack or the packs of five, no two maps follow each other twice in the same
/// order after the lessons: a pack has a character rather than a round of places that comes again.
void CheckOrderOfMaps(const std::map<int, Recipe>& recipes);

}  // namespace levelgen
