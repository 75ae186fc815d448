#pragma once

#include <optional>

#include "app/options.hpp"
#include "base/data_folder_lock.hpp"

namespace app {

/// Sets the data folder, the settings and the developer switch from the options, for as long as it lives, and
/// keeps every other copy of the game off that folder meanwhile.
class Environment {
public:
    /// Throws std::runtime_error, with a message for the player, when the folder or the file is unusable, or
    /// when another copy of the game is running with the folder.
    explicit Environment(const Options& options);
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment();

private:
    std::optional<DataFolderLock> lock_;
};

}  // namespace app
