#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <vector>

#include "playtest/driver/driver.hpp"

namespace playtest {

/// A command of the playtest program. Each file in verbs/ defines one as a constant, which registers it.
/// A name of two words, such as "shots levels", makes a command within a group.
struct Verb {
    /// Does the work and gives the exit status.
    using Action = std::function<int()>;
    /// Declares the command's options and gives the action that reads them.
    using SetUp = Action (*)(CLI::App& command);

    Verb(const char* verbName, const char* verbDescription, SetUp verbSetUp);

    static std::vector<const Verb*>& GetAll();

    const char* name;
    const char* description;
    SetUp setUp;
};

/// Adds --size, --seed, --data-dir, --config and --tools. The options must outlive the parsing.
void AddDriverOptions(CLI::App& command, DriverOptions& options);

}  // namespace playtest
