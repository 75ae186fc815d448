#pragma once

#include <filesystem>

namespace base {

/// The one folder that the game writes to: saves, logs, caches and the local servers' state.
class DataFolder {
public:
    /// Throws `std::logic_error` before `Set`, so that a test can never write into a player's folder.
    static const std::filesystem::path& Get();
    static bool IsSet();

    /// Makes the folder if need be, readable by the player alone. Throws `std::runtime_error` when it cannot
    /// be written to.
    static void Set(const std::filesystem::path& folder);
    /// Takes away what other users may do in the folder and in every folder of the player's within it,
    /// where they could write, and so move the player's files away or put others in their place. Logs each
    /// folder that it changes, and answers how many.
    static int TightenFolders();
    static void Reset();

    /// `brellivantor` in the user's XDG data folder.
    static std::filesystem::path GetDefault();
};

}  // namespace base
