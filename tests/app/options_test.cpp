/*
 * Checks that a command line yields either the filled options or an exit status with a message,
 * the two sides of the variant that `ParseCommandLine` returns.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace app {
namespace {

std::variant<Options, int> Parse(std::vector<const char*> arguments, std::ostream& output) {
    // Stands in the place of `argv[0]`, the program's name. One stream serves as both outputs, so
    // a test sees a message whichever of them it goes to.
    arguments.insert(arguments.begin(), "brellivantor");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), output, output);
}

TEST(CommandLine, TakesEveryOption) {
    std::ostringstream output;
    const auto options = std::get<Options>(Parse(
        {"--size", "1024x768", "--fullscreen", "--data-dir", "my saves", "--config", "a.conf", "--tools"},
        output));
    EXPECT_EQ(options.platform.size, (Point{1024, 768}));
    EXPECT_TRUE(options.platform.fullscreen && options.tools);
    EXPECT_EQ(options.dataFolder, "my saves");
    EXPECT_EQ(options.configFile, "a.conf");
}

TEST(CommandLine, EndsWithAMessageOnQuestionsAndMistakes) {
    // `says` is a part the message must contain: a mistaken option is named, while the refusal of
    // `10x10` has to mention 480x320.
    const struct {
        const char* argument;
        int status;
        const char* says;
    } cases[] = {
        {"--help", 0, "--data-dir"},
        {"--version", 0, "Brellivantor "},
        {"--fast", kUsageErrorStatus, "--fast"},
        {"--size=1280", kUsageErrorStatus, "--size"},
        {"--size=10x10", kUsageErrorStatus, "480x320"},
        {"--size=1280x720px", kUsageErrorStatus, "--size"},
    };
    for (const auto& c : cases) {
        std::ostringstream output;
        // `std::get<int>` throws if the line was accepted, which fails the test.
        EXPECT_EQ(std::get<int>(Parse({c.argument}, output)), c.status) << c.argument;
        EXPECT_NE(output.str().find(c.says), std::string::npos) << output.str();
    }
}

}  // namespace
}  // namespace app
