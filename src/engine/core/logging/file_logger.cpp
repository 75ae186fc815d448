#include "engine/core/logging/file_logger.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/calendar.hpp"
#include "base/data_folder.hpp"
#include "base/files.hpp"

namespace engine {

namespace {

enum class Opening { Opened, InTheWay, Failed };

/// Opens the log to append to it, or empties it first when it is full. Only a file of the folder's own is
/// taken: a link is not followed, so nothing outside the folder is written to, and a FIFO, which would hold
/// the game until someone reads it, is refused.
Opening OpenLog(const std::filesystem::path& path, std::FILE*& opened) {
    // O_CLOEXEC keeps the file from programs that the game starts, such as a browser.
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return errno == ELOOP || errno == ENXIO || errno == EISDIR ? Opening::InTheWay : Opening::Failed;
    struct stat info {};
    const bool examined = fstat(descriptor, &info) == 0;
    const bool regular = examined && S_ISREG(info.st_mode);
    const bool full = static_cast<std::uintmax_t>(info.st_size) >= FileLogger::kRestartSizeBytes;
    if (regular && (!full || ftruncate(descriptor, 0) == 0)) opened = fdopen(descriptor, "a");
    if (opened) return Opening::Opened;
    close(descriptor);
    return examined && !regular ? Opening::InTheWay : Opening::Failed;
}

}  // namespace

FileLogger::FileLogger() {
    if (!DataFolder::IsSet()) return;
    path_ = DataFolder::Get() / kFileName;

    std::FILE* opened = nullptr;
    if (OpenLog(path_, opened) == Opening::InTheWay && MoveFileAside(path_)) OpenLog(path_, opened);
    file_.reset(opened);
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
