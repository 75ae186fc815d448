/*
 * Registers a verb that passes a range of levels and a folder to the level generator, which paints
 * the overviews.
 */
#include <cstdlib>
#include <memory>

#include "levelgen/paint/overview.hpp"
#include "playtest/verb.hpp"

namespace playtest {
namespace {

struct ShotOptions {
    std::vector<int> range = {1, levelgen::kLevelCount};
    std::filesystem::path folder;
};

Verb::Action SetUp(CLI::App& command) {
    const auto options = std::make_shared<ShotOptions>();
    command.add_option("levels", options->range, "FIRST [LAST]; races are 301 to 330")->expected(1, 2);
    command.add_option("--out", options->folder, "The folder for the pictures")->required();
    return [options] {
        // With one number, front and back are the same element, so 12 means levels 12 to 12. With
        // none, the default range of 1 to kLevelCount stands.
        levelgen::SaveOverviews(levelgen::Workshop(), options->range.front(), options->range.back(),
                                options->folder);
        return EXIT_SUCCESS;
    };
}

const Verb kVerb("shots levels", "Save an overview of each level with its solution, and contact sheets",
                 SetUp);

}  // namespace
}  // namespace playtest
