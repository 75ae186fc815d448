/*
 * Logs a warning with the caller's file name, stripped of its directories, and line, then returns
 * normally.
 */
#include "engine/core/debug_assert.hpp"

#include <filesystem>

#include "base/log.hpp"

namespace engine {

void DebugFail(std::string_view message, std::source_location where) {
    base::LogWarning("{} at {}:{}. {}", kFailedAssertion,
                     std::filesystem::path(where.file_name()).filename().string(), where.line(), message);
}

}  // namespace engine
