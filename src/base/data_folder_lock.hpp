#pragma once

#include <filesystem>

namespace base {

/// Keeps every other copy of the game off a data folder for as long as it lives: two copies on one folder
/// would each write their own state over the other's. The kernel lets go of the lock when the process ends in
/// any way, so a copy that was killed never blocks the next one.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "running.lock";

    /// Throws `std::runtime_error`, with a message for the player, when another copy is running with the
    /// folder or the lock cannot be taken.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int descriptor_;
};

}  // namespace base
