#include "app/environment.hpp"

#include <utility>

#include "base/config.hpp"
#include "base/data_folder.hpp"
#include "game/core/debug_flags.hpp"

namespace app {

Environment::Environment(const Options& options) {
    Config config = options.configFile.empty() ? Config::Current() : Config::Load(options.configFile);
    DataFolder::Set(options.dataFolder.empty() ? DataFolder::GetDefault() : options.dataFolder);
    Config::Current() = std::move(config);
    DebugFlags::ToolsSwitch = options.tools;
}

Environment::~Environment() {
    DebugFlags::ToolsSwitch = false;
    Config::Current() = {};
    DataFolder::Reset();
}

}  // namespace app
