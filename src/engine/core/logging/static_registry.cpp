/*
 * Holds the process-wide loggers and the output they share in one registry that is created at
 * first use. The output is looked up anew for each line, so replacing it redirects later lines
 * without touching the loggers. Lines of the shared log arrive through a sink, which `OpenLogFile`
 * connects and `CloseOutput` disconnects.
 */
#include "engine/core/logging/static_registry.hpp"

#include <iostream>
#include <map>
#include <mutex>
#include <utility>

#include "base/calendar.hpp"
#include "base/data_folder.hpp"
#include "base/log.hpp"
#include "engine/core/logging/file_logger.hpp"

namespace engine {
namespace {

struct Registry {
    std::map<std::type_index, std::unique_ptr<Logger>> loggers;
    bool consoleEcho = false;
    /// Worker threads reach the output through `sharedLogSink`.
    std::mutex outputMutex;
    std::shared_ptr<Logger> output = std::make_shared<FileLogger>();
    Subscription sharedLogSink;
};

Registry& GetRegistry() {
    // Never destroyed, so that static objects may log from their destructors.
    static Registry& registry = *new Registry;
    return registry;
}

// Null when another kind of logger was set as the output, which makes the callers below do
// nothing.
std::shared_ptr<FileLogger> GetFileOutput() {
    return std::dynamic_pointer_cast<FileLogger>(StaticRegistry::GetOutput());
}

void WriteSharedLogLine(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "Error: " : level == LogLevel::Warning ? "Warning: " : "";
    const std::string text = prefix + std::string(line);
    StaticRegistry::GetOutput()->WriteLine(text);
    if (level == LogLevel::Info) return;

    // Trouble is worth seeing in a terminal, and worth finding in the file after a crash.
    std::clog << text << '\n';
    StaticRegistry::FlushOutput();
}

}  // namespace

std::vector<Logger*> StaticRegistry::GetLoggers() {
    std::vector<Logger*> loggers;
    for (const auto& [type, logger] : GetRegistry().loggers) loggers.push_back(logger.get());
    return loggers;
}

bool StaticRegistry::GetConsoleEcho() {
    return GetRegistry().consoleEcho;
}

void StaticRegistry::SetConsoleEcho(bool echo) {
    GetRegistry().consoleEcho = echo;
    for (Logger* logger : GetLoggers()) logger->SetConsoleEcho(echo);
}

std::shared_ptr<Logger> StaticRegistry::GetOutput() {
    // The caller gets its own share, so a line under way can still finish on an output that
    // another thread replaces.
    const std::scoped_lock lock(GetRegistry().outputMutex);
    return GetRegistry().output;
}

void StaticRegistry::SetOutput(std::shared_ptr<Logger> output) {
    const std::scoped_lock lock(GetRegistry().outputMutex);
    GetRegistry().output = std::move(output);
}

void StaticRegistry::OpenLogFile() {
    const std::shared_ptr<FileLogger> file = GetFileOutput();
    if (!file || !DataFolder::IsSet()) return;

    // A closed logger is replaced too, so a call after `CloseOutput` or after a failed opening
    // tries again.
    if (!file->IsOpen() || file->GetPath().parent_path() != DataFolder::Get()) {
        file->Close();
        SetOutput(std::make_shared<FileLogger>());
    }
    // One connection serves every later file, since the sink looks up the output for each line.
    Subscription& sink = GetRegistry().sharedLogSink;
    if (!sink.IsConnected()) sink = AddLogSink(WriteSharedLogLine);
}

void StaticRegistry::FlushOutput() {
    if (const std::shared_ptr<FileLogger> file = GetFileOutput()) file->Flush();
}

void StaticRegistry::CloseOutput() {
    if (const std::shared_ptr<FileLogger> file = GetFileOutput()) {
        // Disconnected first, so that the sink is not left feeding a closed file.
        GetRegistry().sharedLogSink.Reset();
        file->Close();
    }
}

void StaticRegistry::WriteFirstMarker() {
    GetOutput()->WriteLine("======== Started " + Calendar::Now().ToString());
}

void StaticRegistry::WriteSecondMarker() {
    GetOutput()->WriteLine("======== Ended " + Calendar::Now().ToString());
}

Logger* StaticRegistry::Find(std::type_index type) {
    const auto found = GetRegistry().loggers.find(type);
    return found == GetRegistry().loggers.end() ? nullptr : found->second.get();
}

Logger& StaticRegistry::Add(std::type_index type, std::unique_ptr<Logger> logger) {
    // Overrides what the logger's constructor chose: a `TaggedLogger` turns its echo on, and the
    // registry's default turns it off again.
    logger->SetConsoleEcho(GetConsoleEcho());
    // An entry that already exists is kept, and the reference stays valid as the map grows.
    return *GetRegistry().loggers.emplace(type, std::move(logger)).first->second;
}

}  // namespace engine
