#include "levelgen/level/recipe.hpp"

namespace levelgen {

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
        current = &entry->second;
    }
}

}  // namespace levelgen
