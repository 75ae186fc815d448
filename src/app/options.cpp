/*
 * Turns the command line into `Options`, or into an exit status when there is nothing to run. The
 * parser is bound to the fields of a local `Options` and fills them while it parses, so a switch
 * that is not given leaves its default. Help, version and mistakes all leave the parser as
 * exceptions and are told apart in one place by their exit code.
 */
#include "app/options.hpp"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <ostream>
#include <string>

#include "base/parse.hpp"
#include "base/strings.hpp"
#include "base/version.hpp"

namespace app {
namespace {

constexpr Point kSmallestSize = {480, 320};
constexpr Point kLargestSize = {7680, 4320};

}  // namespace

// Both limits are included, and each side is checked on its own: 480x320 passes, but 320x480 fails
// because its width is below 480.
std::optional<Point> ParseWindowSize(std::string_view text) {
    const auto sides = Split(text, "xX");
    if (sides.size() != 2) return std::nullopt;
    // A side that is not a number becomes 0, which the lower limit then rejects.
    const Point size{ParseInteger(sides[0]).value_or(0), ParseInteger(sides[1]).value_or(0)};
    const bool playable = size.x >= kSmallestSize.x && size.y >= kSmallestSize.y &&
                          size.x <= kLargestSize.x && size.y <= kLargestSize.y;
    return playable ? std::optional(size) : std::nullopt;
}

std::variant<Options, int> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& error) {
    Options options;
    const auto setSize = [&options](const std::string& text) {
        const std::optional<Point> size = ParseWindowSize(text);
        if (!size) {
            // Thrown as the parser's own error type, so that the handler below reports it like any
            // other mistake.
            throw CLI::ValidationError(
                "--size", fmt::format("expected a size from {}x{} to {}x{}", kSmallestSize.x, kSmallestSize.y,
                                      kLargestSize.x, kLargestSize.y));
        }
        options.platform.size = *size;
    };

    CLI::App parser("Brellivantor: park the car without a scratch.", "brellivantor");
    parser.add_option_function<std::string>("--size", setSize, "The window's size (default: 1280x720)")
        ->type_name("WxH");
    parser.add_flag("--fullscreen", options.platform.fullscreen, "Fill the screen");
    parser
        .add_option("--data-dir", options.dataFolder,
                    "Where saves and logs are kept (default: the XDG data folder)")
        ->type_name("DIR");
    parser
        .add_option("--config", options.configFile, "Server addresses, keys and remote-configuration values")
        ->type_name("FILE");
    parser.add_flag("--tools", options.tools, "Offer the development overlays and the gallery");
    parser.add_flag("--quit-after-first-frame", options.platform.quitAfterFirstFrame,
                    "Print \"first frame\" once it is shown, and quit (times the start)");
    parser.set_version_flag("--version", fmt::format("Brellivantor {}", GetVersionText()));

    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& problem) {
        // Asking for help or the version also ends parsing with an exception, but one whose exit
        // code is success. The parser prints the text itself and gives the status.
        if (problem.get_exit_code() == EXIT_SUCCESS) return parser.exit(problem, out, error);
        // Mistakes get one line and our own status instead of the parser's varied codes.
        error << "brellivantor: " << problem.what() << " (see --help)\n";
        return kUsageErrorStatus;
    }
    return options;
}

}  // namespace app
