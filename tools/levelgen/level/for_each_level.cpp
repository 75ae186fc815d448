/*
 * Runs a callback on many levels at once, where a standard exception from one becomes that level's
 * line and does not stop the others.
 */
#include "levelgen/level/for_each_level.hpp"

#include <fmt/format.h>

#include <atomic>

#include "bake/core/job_runner.hpp"

namespace levelgen {

int ForEachLevel(const std::vector<int>& numbers, const std::function<std::string(int)>& describe) {
    std::vector<std::string> lines(numbers.size());
    std::atomic<int> failures = 0;
    bake::ParallelFor(numbers.size(), [&](std::size_t i) {
        try {
            lines[i] = describe(numbers[i]);
        } catch (const std::exception& error) {
            lines[i] = fmt::format("FAILED {}", error.what());
            ++failures;
        }
    });
    // Printing waits for the tasks, so lines follow the order of `numbers`.
    for (std::size_t i = 0; i < numbers.size(); ++i) fmt::print("{:3} {}\n", numbers[i], lines[i]);
    return failures;
}

}  // namespace levelgen
