/*
 * Puts a tag before each message and sends the line one of two ways: `WriteLine` straight to the
 * shared output, `WriteIf` through the base log.
 */
#include "engine/core/logging/type_logger.hpp"

#include <fmt/format.h>

#include <iostream>

#include "base/log.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "engine/core/type_name.hpp"

namespace engine {
namespace {

std::string ToTag(std::string_view typeName) {
    return fmt::format("[{}] ", typeName);
}

}  // namespace

TaggedLogger::TaggedLogger(std::type_index owner) {
    const std::string fullName = GetTypeName(owner);
    // For "engine::Scheduler" the last colon is at 7, so the short tag takes "Scheduler"; a name
    // without a colon uses the full tag.
    const std::size_t lastColon = fullName.rfind(':');
    fullTag_ = ToTag(fullName);
    shortTag_ = lastColon == std::string::npos ? fullTag_ : ToTag(fullName.substr(lastColon + 1));
    SetName(shortTag_);
    SetConsoleEcho(true);
}

void TaggedLogger::WriteLine(std::string_view message) {
    const std::string line = GetName() + std::string(message);
    StaticRegistry::GetOutput()->WriteLine(line);
    if (GetConsoleEcho()) std::clog << line << '\n';
}

void TaggedLogger::WriteIf(bool condition, std::string_view message) {
    // These lines reach the shared output only while the registry's sink is connected.
    if (condition) base::WriteLog(base::LogLevel::Info, GetName() + std::string(message));
}

}  // namespace engine
