#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/core/logging/logger.hpp"

namespace engine {

/// Appends time-stamped lines to the log file in the data folder. Any thread may write.
/// Lines are buffered: `Flush` before anything that may end the process abruptly.
class FileLogger final : public Logger {
public:
    static constexpr const char* kFileName = "log.txt";
    /// A log that has reached this size is emptied when it is next opened.
    static constexpr std::uintmax_t kRestartSizeBytes = 100'000'000;

    /// Opens the file. Without a data folder, or when that fails, the logger is closed and drops its lines.
    /// Whatever stands in the file's place and is not a file, such as a link or a FIFO, is moved aside.
    FileLogger();

    /// Empty when there was no data folder.
    const std::filesystem::path& GetPath() const { return path_; }
    bool IsOpen() const;

    void WriteLine(std::string_view message) override;
    void Flush();
    void Close();

private:
    std::filesystem::path path_;
    mutable std::mutex mutex_;
    /// A C stream, since those are flushed when the process exits whether or not the logger is destroyed.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
};

}  // namespace engine
