#include "engine/core/logging/file_logger.hpp"

#include <fmt/format.h>

#include <string>
#include <system_error>

#include "base/calendar.hpp"
#include "base/data_folder.hpp"

namespace engine {

FileLogger::FileLogger() {
    if (!DataFolder::IsSet()) return;
    path_ = DataFolder::Get() / kFileName;

    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(path_, missing);
    const bool full = !missing && size >= kRestartSizeBytes;
    // "e" keeps the file from programs that the game starts, such as a browser.
    file_.reset(std::fopen(path_.c_str(), full ? "we" : "ae"));
}

bool FileLogger::IsOpen() const {
    const std::scoped_lock lock(mutex_);
    return file_ != nullptr;
}

void FileLogger::WriteLine(std::string_view message) {
    const std::scoped_lock lock(mutex_);
    if (!file_) return;
    const std::string line = fmt::format("{} {}\n", Calendar::Now().ToString(), message);
    // A full disk loses the line; there is nowhere left to say so.
    std::fwrite(line.data(), 1, line.size(), file_.get());
}

void FileLogger::Flush() {
    const std::scoped_lock lock(mutex_);
    if (file_) std::fflush(file_.get());
}

void FileLogger::Close() {
    const std::scoped_lock lock(mutex_);
    file_.reset();
}

}  // namespace engine
