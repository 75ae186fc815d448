#pragma once

#include "app/options.hpp"

namespace app {

/// Sets the data folder, the settings and the developer switch from the options, for as long as it lives.
class Environment {
public:
    /// Throws std::runtime_error, with a message for the player, when the folder or the file is unusable.
    explicit Environment(const Options& options);
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment();
};

}  // namespace app
