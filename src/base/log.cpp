/*
 * Passes each log line to the registered sinks under one lock, in the order they were added. The
 * subscription that `AddLogSink` returns erases its sink by id under the same lock, so another
 * thread cannot remove a sink while a line is being handed out.
 */
#include "base/log.hpp"

#include <cstdio>
#include <map>
#include <mutex>

namespace base {
namespace {

struct Sinks {
    // Recursive, so that a sink which itself logs does not deadlock on its own thread.
    std::recursive_mutex mutex;
    std::map<int, std::function<void(LogLevel, std::string_view)>> byId;
    int nextId = 0;
};

Sinks& GetSinks() {
    // Never destroyed: destructors of other statics may still log.
    static auto* sinks = new Sinks;
    return *sinks;
}

}  // namespace

void WriteLog(LogLevel level, std::string_view line) {
    Sinks& sinks = GetSinks();
    const std::lock_guard lock(sinks.mutex);
    if (sinks.byId.empty() && level != LogLevel::Info) {
        // The length is passed because a `string_view` need not end in a null character.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    for (const auto& [id, sink] : sinks.byId) sink(level, line);
}

Subscription AddLogSink(std::function<void(LogLevel, std::string_view)> sink) {
    Sinks& sinks = GetSinks();
    const std::lock_guard lock(sinks.mutex);
    // Ids are not reused, so an old handle cannot remove a newer sink.
    const int id = sinks.nextId++;
    sinks.byId.emplace(id, std::move(sink));
    return Subscription::OnReset([&sinks, id] {
        const std::lock_guard removing(sinks.mutex);
        sinks.byId.erase(id);
    });
}

std::string DescribeFailure(const std::exception_ptr& failure) {
    if (!failure) return "no failure";
    try {
        // An `exception_ptr` does not reveal its exception; throwing it again lets the handlers
        // sort it by type.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception of an unknown type";
    }
}

void detail::WriteFormattedLog(LogLevel level, fmt::string_view format, fmt::format_args arguments) {
    WriteLog(level, fmt::vformat(format, arguments));
}

}  // namespace base
