/*
 * Groups a flat list of statements into recipes keyed by level number, and checks the sequence of
 * maps once they are gathered. Races share the map with the career by having their numbers shifted
 * past its end. Errors are reported through the offending statement's Fail, and the code after
 * each such call counts on it not returning.
 */
#include "levelgen/level/recipe.hpp"

#include <fmt/format.h>

#include <tuple>

namespace levelgen {
namespace {

std::string Describe(int number) {
    return number > kCareerLevelCount ? fmt::format("race {}", number - kCareerLevelCount)
                                      : fmt::format("level {}", number);
}

}  // namespace

// Can be called repeatedly on the same map, and then also catches numbers taken in an earlier
// call. Steps never carry over between calls, as `current` starts out null.
void ReadRecipes(const std::vector<Statement>& statements, std::map<int, Recipe>& recipes) {
    Recipe* current = nullptr;
    for (const Statement& s : statements) {
        if (s.GetKeyword() != "level" && s.GetKeyword() != "race") {
            if (!current) s.Fail("a step must follow a 'level' or a 'race'");
            current->steps.push_back(s);
            continue;
        }
        if (s.Number(0) < 1) s.Fail("numbers start at 1");
        const int number = static_cast<int>(s.Number(0)) + (s.GetKeyword() == "race" ? kCareerLevelCount : 0);
        const auto [entry, isNew] = recipes.emplace(number, Recipe{number, s, {}});
        if (!isNew) s.Fail("the number is taken");
        // The pointer stays valid while more recipes are added, since inserting into a std::map
        // does not move its elements.
        current = &entry->second;
    }
}

void CheckOrderOfMaps(const std::map<int, Recipe>& recipes) {
    using Pair = std::tuple<std::filesystem::path, std::string, std::string>;
    std::map<Pair, int> firstTimes;
    for (const auto& [number, recipe] : recipes) {
        const auto previous = recipes.find(number - 1);
        // Skips a level whose predecessor is absent, and race 1, which does not follow on from
        // level 300.
        if (previous == recipes.end() || number == kCareerLevelCount + 1) continue;
        const Statement& before = previous->second.header;
        const std::string& map = recipe.header.Word(0);
        if (before.Word(0) == map) recipe.header.Fail("the same map as " + Describe(number - 1));
        const std::filesystem::path& pack = recipe.header.GetLocation().file;
        // Level 12 is the first to go on, as both levels of a pair must come after the lessons and
        // stand in the same file.
        if (number - 1 <= kLessonCount || before.GetLocation().file != pack) continue;
        // If map B follows A at level 14 and again at level 20, level 20 fails and names level 14.
        const auto [first, isNew] = firstTimes.try_emplace({pack, before.Word(0), map}, number);
        if (!isNew) {
            recipe.header.Fail(fmt::format("'{}' follows '{}' again, as in {}", map, before.Word(0),
                                           Describe(first->second)));
        }
    }
}

}  // namespace levelgen
