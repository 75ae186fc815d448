#pragma once

#include <concepts>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/logging/logger.hpp"
#include "engine/core/logging/type_logger.hpp"

namespace engine {

/// Keeps one logger per type for the life of the process, and the output that they all write to.
class StaticRegistry {
public:
    StaticRegistry() = delete;

    /// The logger of that type, made at first use.
    template <std::derived_from<Logger> T>
    static T& GetLogger() {
        Logger* logger = Find(typeid(T));
        return static_cast<T&>(logger ? *logger : Add(typeid(T), std::make_unique<T>()));
    }
    static std::vector<Logger*> GetLoggers();

    /// Whether loggers, those to come included, copy their lines to the console. Off at first.
    static bool GetConsoleEcho();
    static void SetConsoleEcho(bool echo);

    /// The shared output, never null: at first the log file, which is closed while there is no data folder.
    static std::shared_ptr<Logger> GetOutput();
    static void SetOutput(std::shared_ptr<Logger> output);

    /// Makes the log file of the data folder the shared output, also for the lines of `LogInfo` and its kin.
    /// Does nothing when it is that already, when there is no data folder, or when another output was set.
    static void OpenLogFile();
    /// These two act only when the output is the log file.
    static void FlushOutput();
    static void CloseOutput();

    /// Lines that mark the start and the end of a run of the game.
    static void WriteFirstMarker();
    static void WriteSecondMarker();

private:
    static Logger* Find(std::type_index type);
    static Logger& Add(std::type_index type, std::unique_ptr<Logger> logger);
};

}  // namespace engine
