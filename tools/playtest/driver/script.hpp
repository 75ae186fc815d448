#pragma once

#include <filesystem>
#include <string_view>

#include "playtest/driver/driver.hpp"

namespace playtest {

/// Plays a script: one step to a line, with `#` for comments. docs/playtest.md lists the steps.
/// Throws std::runtime_error with the place of the line that did not hold. Screenshots go into `outFolder`,
/// or nowhere if that is empty.
void RunScript(Driver& driver, std::string_view script, std::string_view scriptName,
               const std::filesystem::path& outFolder = {});

}  // namespace playtest
