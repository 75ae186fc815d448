#pragma once

#include <filesystem>

namespace base {

/// The one folder that the game writes to: saves, logs, caches and the local servers' state.
class DataFolder {
public:
    /// Throws `std::logic_error` before `Set`, so that a test can never write into a player's folder.
    static const std::filesystem::path& Get();
    static bool IsSet();

    /// Makes the folder if need be. Throws `std::runtime_error` when it cannot be written to.
    static void Set(const std::filesystem::path& folder);
    static void Reset();

    /// `brellivantor` in the user's XDG data folder.
    static std::filesystem::path GetDefault();
};

}  // namespace base
