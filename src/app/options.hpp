#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <variant>

#include "app/prelude.hpp"
#include "framework/game/game_platform.hpp"

namespace app {

/// What the command line asks for.
struct Options {
    PlatformOptions platform;
    /// Empty for the user's XDG data folder.
    std::filesystem::path dataFolder;
    /// Empty for the built-in settings.
    std::filesystem::path configFile;
    bool tools = false;
};

inline constexpr int kUsageErrorStatus = 2;

/// "1280x720". Nothing for any other form, or for a size that the game cannot be played at.
std::optional<Point> ParseWindowSize(std::string_view text);

/// The options, or else the status to exit with, once the help, the version or the mistake has been printed.
std::variant<Options, int> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& error);

}  // namespace app
