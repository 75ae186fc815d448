#include "app/environment.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/config.hpp"
#include "base/data_folder.hpp"
#include "game/core/debug_flags.hpp"

namespace app {

Environment::Environment(const Options& options) {
    Config config = options.configFile.empty() ? Config::Current() : Config::Load(options.configFile);
    const std::optional<std::filesystem::path> before =
        DataFolder::IsSet() ? std::optional(DataFolder::Get()) : std::nullopt;
    DataFolder::Set(options.dataFolder.empty() ? DataFolder::GetDefault() : options.dataFolder);
    // Before anything in the folder is read or written: a second copy would write its state over the other's.
    try {
        lock_.emplace(DataFolder::Get());
    } catch (const std::runtime_error&) {
        if (before) {
            DataFolder::Set(*before);
        } else {
            DataFolder::Reset();
        }
        throw;
    }
    Config::Current() = std::move(config);
    DebugFlags::ToolsSwitch = options.tools;
}

Environment::~Environment() {
    DebugFlags::ToolsSwitch = false;
    Config::Current() = {};
    DataFolder::Reset();
}

}  // namespace app
