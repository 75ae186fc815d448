/*
 * Converts between a list of integers and its comma-separated text.
 */
#include "game/progression/number_list.hpp"

#include <fmt/format.h>

#include "base/parse.hpp"
#include "base/strings.hpp"

namespace game {

std::string JoinNumbers(const std::vector<int>& numbers) {
    return fmt::format("{}", fmt::join(numbers, ","));
}

std::vector<int> SplitNumbers(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string_view part : base::Split(text, ",")) {
        // Order and duplicates are kept: "3,x,3" gives 3 and 3, with no place held for the bad
        // part.
        if (const auto number = base::ParseInteger(part)) numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace game
