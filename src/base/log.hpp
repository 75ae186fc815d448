#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "base/subscription.hpp"

namespace base {

enum class LogLevel { Info, Warning, Error };

/// Hands one line to every sink. Without a sink, warnings and errors go to standard error.
/// Any thread may log.
void WriteLog(LogLevel level, std::string_view line);

/// The sink is called under a lock, on the thread that logs.
Subscription AddLogSink(std::function<void(LogLevel, std::string_view)> sink);

/// The message of a caught exception of any type.
std::string DescribeFailure(const std::exception_ptr& failure);

namespace detail {
void WriteFormattedLog(LogLevel level, fmt::string_view format, fmt::format_args arguments);
}

template <typename... Arguments>
void LogInfo(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    detail::WriteFormattedLog(LogLevel::Info, format, fmt::make_format_args(arguments...));
}

template <typename... Arguments>
void LogWarning(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    detail::WriteFormattedLog(LogLevel::Warning, format, fmt::make_format_args(arguments...));
}

template <typename... Arguments>
void LogError(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    detail::WriteFormattedLog(LogLevel::Error, format, fmt::make_format_args(arguments...));
}

}  // namespace base
