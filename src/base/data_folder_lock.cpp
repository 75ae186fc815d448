#include "base/data_folder_lock.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "base/files.hpp"

namespace base {
namespace {

constexpr int kOpenFlags = O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

/// Not through a link, and not held by a FIFO that someone put in its place. Whatever is not a regular file
/// is no lock that a copy of the game holds, so it is moved aside, and the lock is made anew.
int OpenLockFile(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), kOpenFlags, 0600);
    struct stat info {};
    const bool inTheWay = descriptor < 0 ? errno == ELOOP || errno == EISDIR || errno == ENXIO
                                         : fstat(descriptor, &info) == 0 && !S_ISREG(info.st_mode);
    if (!inTheWay) return descriptor;
    if (descriptor >= 0) close(descriptor);
    if (!MoveFileAside(path)) {
        errno = EEXIST;
        return -1;
    }
    return open(path.c_str(), kOpenFlags, 0600);
}

[[noreturn]] void ThrowCannotLock(const std::filesystem::path& folder, const char* reason) {
    throw std::runtime_error(fmt::format("Cannot lock the data folder {}: {}", folder.string(), reason));
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
    : descriptor_(OpenLockFile(folder / kFileName)) {
    if (descriptor_ < 0) ThrowCannotLock(folder, std::strerror(errno));
    struct stat info {};
    if (fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor_);
        ThrowCannotLock(folder, fmt::format("{} is not a file", kFileName).c_str());
    }
    // A lock of the open file and not of the process, so that it also holds within one process.
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(descriptor_);
        if (error == EWOULDBLOCK) {
            throw std::runtime_error(fmt::format(
                "Brellivantor is already running with the data folder {}. Close it first, or start this copy "
                "with another --data-dir.",
                folder.string()));
        }
        ThrowCannotLock(folder, std::strerror(error));
    }
}

DataFolderLock::~DataFolderLock() {
    close(descriptor_);
}

}  // namespace base
