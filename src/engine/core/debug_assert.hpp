#pragma once

#include <source_location>
#include <string_view>

namespace engine {

/// How each line that `DebugFail` logs begins.
inline constexpr std::string_view kFailedAssertion = "Assertion failed";

/// Reports a mistake of the caller or of the content in the log. The game goes on, in every build.
void DebugFail(std::string_view message, std::source_location where = std::source_location::current());

/// `DebugFail` unless the condition holds.
inline void DebugAssert(bool condition, std::string_view message = {},
                        std::source_location where = std::source_location::current()) {
    if (!condition) DebugFail(message, where);
}

}  // namespace engine
