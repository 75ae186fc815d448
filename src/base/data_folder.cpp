/*
 * Holds the process's one data folder, which must be set before it is read. Setting it creates the
 * folder and proves it writable; tightening is a separate pass over the folder and all below it,
 * which takes write access from other users.
 */
#include "base/data_folder.hpp"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "base/files.hpp"
#include "base/log.hpp"

namespace base {
namespace {

constexpr const char* kFolderName = "brellivantor";

// Empty means not set.
std::filesystem::path current;

/// Others may write in it, and so rename what it holds: tightened to the owner's alone.
bool Tighten(const std::filesystem::path& folder, const struct stat& info) {
    // Only folders that this user owns and that group or others may write to are changed: mode
    // 0775 becomes 0700, while 0755 stays.
    if (info.st_uid != geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) == 0) return false;
    if (chmod(folder.c_str(), 0700) != 0) {
        LogWarning("Other users can change the folder {}, and it cannot be made the player's alone: {}",
                   folder.string(), std::generic_category().message(errno));
        return false;
    }
    LogWarning("Other users could change the folder {}; now only its owner can", folder.string());
    return true;
}

}  // namespace

const std::filesystem::path& DataFolder::Get() {
    if (!IsSet()) throw std::logic_error("The data folder has not been set.");
    return current;
}

bool DataFolder::IsSet() {
    return !current.empty();
}

void DataFolder::Set(const std::filesystem::path& folder) {
    std::error_code error;
    try {
        MakeFolders(folder);
    } catch (const std::system_error& failure) {
        error = failure.code();
    }
    if (!error && access(folder.c_str(), W_OK | X_OK) != 0) error.assign(errno, std::generic_category());
    if (error) {
        throw std::runtime_error(
            fmt::format("Cannot write to the data folder {}: {}", folder.string(), error.message()));
    }
    // Assigned last, so a failure above leaves the former folder in place. Made absolute so that a
    // later change of working directory does not move it.
    current = std::filesystem::absolute(folder);
}

int DataFolder::TightenFolders() {
    int tightened = 0;
    struct stat info {};
    // The iterator below does not yield the root itself. `stat` follows a link here, as the player
    // may have chosen one for the data folder.
    if (stat(Get().c_str(), &info) == 0 && S_ISDIR(info.st_mode)) tightened += Tighten(Get(), info);
    std::error_code error;
    // Links are not followed: what lies behind one is not the game's.
    for (auto entry = std::filesystem::recursive_directory_iterator(
             Get(), std::filesystem::directory_options::skip_permission_denied, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (lstat(entry->path().c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            tightened += Tighten(entry->path(), info);
    }
    if (error) LogWarning("Cannot look through the data folder {}: {}", Get().string(), error.message());
    return tightened;
}

void DataFolder::Reset() {
    current.clear();
}

std::filesystem::path DataFolder::GetDefault() {
    // A relative or empty value is ignored, as the XDG specification asks.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kFolderName;
    }
    const char* home = std::getenv("HOME");
    // Without `HOME` the path is relative to the working directory.
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / kFolderName;
}

}  // namespace base
